// An empty program linked with the same libraries as mawqitar: what starting
// a process costs before any of the program's own work.
int main() { return 0; }
