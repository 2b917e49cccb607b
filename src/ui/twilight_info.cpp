/*
 * Shows a single page of help text in a shadowed box and waits for a key. The text is held in
 * constant tables and written from top to bottom through a text window, so each row's place
 * follows from the line ends and wraps before it; changing the length of one string moves what
 * comes after it.
 */
#include "ui/twilight_info.h"

#include <array>
#include <string_view>

#include "program/program.h"
#include "ui/colours.h"
#include "ui/screen_kit.h"

namespace mwq {

namespace {

struct Method {
  std::string_view heading;  // yellow
  std::string_view text;     // white; a '\n' is a line end
};

constexpr std::array<std::string_view, 4> kIntroduction = {
    " At extreme latitudes, twilight persists between sunset and the next",
    " sunrise for certain months of the year. Under these circumstances, Fajr",
    " and Isha times cannot be calculated in the usual way (indicated by ?\?).",
    " One of four methods may be used to provide alternative Fajr/Isha times:",
};

// Texts without a final line end fill the 73-column row and wrap by themselves.
constexpr std::array<Method, 4> kMethods = {{
    {" 1.Nearest Latitude (Aqrab Al-Balad):",
     " The sunset to Isha interval for\n latitude 48 degrees is added to local sunset to get local Isha "
     "time.\n"},
    {" 2.Nearest Day (Aqrab Al-Ayyam):",
     " The local Fajr/Isha times for the last\n day when twilight does not persist between sunset and "
     "sunrise are "
     "used.\n"},
    {" 3.Middle of Night (Nisf Al-Lail):",
     " The sunset-sunrise interval is split\n into two halves. Isha starts before midpoint, Fajr starts "
     "after "
     "midpoint"},
    {" 4.One seventh Night (Sube Al-Lail):",
     " The sunset-sunrise interval is split into 7 segments. Isha starts after 1 segment, Fajr starts after "
     "6.\n"},
}};

// Each '\n' becomes a WriteLn and the rest goes out with Write: "ab\ncd" gives WriteLn("ab"), then
// Write("cd"). A text ending in '\n' leaves an empty rest, so the cursor stays at the start of the
// new row.
void WriteWithLineEnds(TextScreen& s, std::string_view text) {
  std::size_t start = 0;
  for (std::size_t nl = text.find('\n'); nl != std::string_view::npos; nl = text.find('\n', start)) {
    s.WriteLn(text.substr(start, nl - start));
    start = nl + 1;
  }
  s.Write(text.substr(start));
}

}  // namespace

void ShowTwilightInfo(Program& p) {
  TextScreen& s = p.screen;
  const bool colourScreen = IsColourMonitor(p.Settings);
  DrawShadowedBox(p, 3, 2, 74, 21, BoxColour::kCyan);
  // Columns 4 to 76 make the 73-column rows for which the full-width strings are measured. The
  // window is set after the box because drawing the box leaves the whole screen as the window.
  s.Window(4, 3, 76, 22);
  s.GotoXY(1, 2);
  if (colourScreen) s.TextBackground(colour::kMagenta);
  s.Write("                         INFORMATION ON TWILIGHT                         ");
  // The title fills its row and wraps, so this line end leaves one blank row under it.
  s.WriteLn();
  if (colourScreen) s.TextBackground(colour::kCyan);
  s.TextColor(colour::kWhite);
  for (std::string_view line : kIntroduction) s.WriteLn(line);
  s.WriteLn();
  for (const Method& m : kMethods) {
    s.TextColor(colour::kYellow);
    s.Write(m.heading);
    s.TextColor(colour::kWhite);
    WriteWithLineEnds(s, m.text);
  }
  s.WriteLn();
  s.TextBackground(colour::kBlue);
  s.TextColor(colour::kWhite);
  s.Write(" The same method must be used for both fasting and prayer!  This program ");
  s.Write(" uses method 4 which may be activated by changing the Default settings.  ");
  s.TextColor(colour::kWhite);
  s.TextBackground(colour::kCyan);
  s.WriteLn();  // on the last row: scrolls the page up by one
  s.Write("               Press SPACE BAR to return to Main Menu...");
  WaitSpaceOrEsc(p);
}

}  // namespace mwq
