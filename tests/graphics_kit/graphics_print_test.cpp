/*
 * Prints a known test pattern through headless back-ends and checks what reaches the printer. The
 * dump tests decode the captured byte streams back into pixels and compare them with the screen,
 * also after an ESC in the middle. The menu tests type scripted keys into the key line and its
 * dialog, then look at the jobs, the text in the strip, the pauses and the palette. Each case
 * builds a fresh PrintRig, whose members are wired together in declaration order.
 */
#include "graphics_kit/graphics_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "graphics_kit/dump_decoder.h"
#include "graphics_kit/text_on_screen.h"
#include "platform/headless.h"
#include "program/program.h"
#include "support/rig.h"

namespace mwq {
namespace {

using namespace std::string_literals;

constexpr int kStripTop = 471;  // the key line: the bottom nine rows, from column 1

// Scripted keys, and ESC arriving by itself after a given number of looks at
// the keyboard: a key pressed in the middle of a dump.
class DumpKeyboard : public Keyboard {
 public:
  explicit DumpKeyboard(const TextScreen* screen) : script(screen) {}
  // Each call counts as one look. The ESC becomes pending at exactly one count and stays pending
  // until it is read, so it arrives once and a later dump on the same keyboard is undisturbed.
  bool KeyPressed() override {
    ++polls;
    if (escAtPoll > 0 && polls == escAtPoll) escPending = true;
    return escPending || script.KeyPressed();
  }
  std::uint8_t ReadKey() override {
    // The pending ESC goes ahead of scripted keys, which stay in the queue.
    if (escPending) {
      escPending = false;
      return 27;
    }
    return script.ReadKey();
  }
  HeadlessKeyboard script;
  // Counted from 1; the default of -1 means that no ESC arrives by itself.
  long escAtPoll = -1;
  // Open to the tests, which compare it with the ESC's position to see that a dump stopped
  // looking.
  long polls = 0;
  bool escPending = false;
};

// Keeps a copy of the screen at every pause, to see what a message showed.
class SnapshotDelay : public Delay {
 public:
  explicit SnapshotDelay(const GraphicsScreen& g) : g_(g) {}
  // Returns without waiting. The picture has to be copied here, because the message may be gone
  // from the strip by the time the menu returns.
  void Pause(int ms) override {
    pauses.push_back(ms);
    GraphicsScreen copy;
    for (int y = 0; y < kGraphicsHeight; ++y)
      for (int x = 0; x < kGraphicsWidth; ++x) copy.PutPixel(x, y, g_.At(x, y));
    shots.push_back(
        std::vector<std::uint8_t>(copy.Pixels(), copy.Pixels() + kGraphicsWidth * kGraphicsHeight));
  }
  std::vector<int> pauses;
  // One entry a pause, with the same index as in pauses.
  std::vector<std::vector<std::uint8_t>> shots;

 private:
  // Held by reference, so the screen must outlive this object.
  const GraphicsScreen& g_;
};

// An open graphics screen holding the test pattern, on headless back-ends.
struct PrintRig {
  // The body runs after all members exist, so the pattern is on the screen before a test starts.
  // Tests that need another picture clear the device first.
  PrintRig() {
    graphics.Open();
    test::DrawDumpPattern(graphics);
  }
  // The order of the members matters: they are built from top to bottom, and the screen takes the
  // back-end, the delay takes the screen, and the program takes nearly all of them. Moving one
  // below its user would hand over an object not yet built.
  test::TempFolder folder;
  TextScreen screen;
  DumpKeyboard keys{&screen};
  HeadlessPrinter printer;
  HeadlessGraphicsBackend backend;
  GraphicsScreen graphics{&backend};
  SnapshotDelay delay{graphics};
  Program program{screen, keys, delay, printer, folder.path(), &graphics};
};

// The same text at the same place in a snapshot.
::testing::AssertionResult ShotShows(const std::vector<std::uint8_t>& shot, const std::string& text) {
  // The snapshot is put back on a screen of its own, so the same text check serves for a past
  // moment as for the live screen.
  GraphicsScreen g;
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x)
      g.PutPixel(x, y, shot[static_cast<std::size_t>(y * kGraphicsWidth + x)]);
  return test::TextAloneAt(g, 1, kStripTop, text, 15);
}

// --- the byte streams -------------------------------------------------------

struct DumpCase {
  const char* name;
  bool laser, portrait;
  // The ESC/P streams miss one line of the screen: the last column in portrait and the bottom row
  // in landscape. The PCL streams cover all 307200 pixels.
  int printedPixels;  // what the dump covers of the 640 x 480 screen
};

// Some tests pick entries by index, 0 for ESC/P portrait, 2 and 3 for the PCL pair, so the order
// has to be kept.
const std::vector<DumpCase> kDumps = {
    {"ESC/P portrait", false, true, 639 * 480},    // 60 bands of 639 columns
    {"ESC/P landscape", false, false, 640 * 479},  // 80 strips of 479 rows
    {"PCL portrait", true, true, 640 * 480},
    {"PCL landscape", true, false, 640 * 480},
};

// Expects exactly one job on the printer, so it can be used once a rig. An aborted dump before it
// does no harm, as that sends no job.
std::string Dump(PrintRig& rig, const DumpCase& c) {
  const auto orientation = c.portrait ? DumpOrientation::kPortrait : DumpOrientation::kLandscape;
  const DumpResult result = c.laser ? LaserDump(rig.program, orientation)
                                    : DotMatrixDump(rig.program, c.portrait ? 1 : 0, orientation);
  EXPECT_EQ(result, DumpResult::kSubmitted) << c.name;
  EXPECT_EQ(rig.printer.rawJobs.size(), 1u) << c.name;
  // An empty string makes the decoder report an error, where taking the last element of an empty
  // list would be undefined.
  return rig.printer.rawJobs.empty() ? "" : rig.printer.rawJobs.back();
}

// The case must be the one the job was made with, since the decoder takes the stream's size and
// layout from it and not from the bytes.
test::DecodedDump Decode(const std::string& job, const DumpCase& c) {
  return c.laser ? test::DecodePcl(job, c.portrait) : test::DecodeEscP(job, c.portrait);
}

TEST(ScreenDump, EachStreamDecodesBackIntoTheScreen) {
  for (const DumpCase& c : kDumps) {
    PrintRig rig;
    const test::DecodedDump d = Decode(Dump(rig, c), c);
    ASSERT_EQ(d.error, "") << c.name;
    // Pixels the stream did not print are left out of the comparison, so the printed count has to
    // be checked as well: a short dump would otherwise show no wrong dots.
    const test::DumpComparison cmp = test::CompareWithScreen(d, rig.graphics);
    EXPECT_EQ(cmp.printed, c.printedPixels) << c.name;
    EXPECT_EQ(cmp.wrong, 0) << c.name << ", first at " << cmp.firstWrong;
    // Guards against a pattern so empty that a dump of zeros would pass.
    EXPECT_GT(d.nonZeroBytes, 1000) << c.name;
  }
}

TEST(ScreenDump, ABlankScreenGivesZeroImageBytesInTheSameFrame) {
  for (const DumpCase& c : kDumps) {
    PrintRig rig;
    rig.graphics.ClearDevice();
    const test::DecodedDump d = Decode(Dump(rig, c), c);
    ASSERT_EQ(d.error, "") << c.name;
    EXPECT_EQ(d.nonZeroBytes, 0) << c.name;
    // The number of image bytes depends on the format and not on the picture: 38400 for both PCL
    // dumps, 38340 and 38320 for ESC/P. Blank rows are therefore sent in full.
    EXPECT_EQ(d.imageBytes, c.laser ? (c.portrait ? 480 * 80 : 640 * 60) : (c.portrait ? 60 * 639 : 80 * 479))
        << c.name;
  }
}

// In this dump row r prints screen column 639 - r, with the top pixel in the highest bit of the
// first byte. Three single pixels fix both ends of the first row and the last row.
TEST(ScreenDump, LandscapeLaserStartsWithTheRightmostColumn) {
  PrintRig rig;
  rig.graphics.ClearDevice();
  rig.graphics.PutPixel(639, 0, 5);    // first row, first byte, bit 7
  rig.graphics.PutPixel(639, 479, 5);  // first row, last byte, bit 0
  // Column 0 is the last row, and y = 8 is the first bit of its second byte.
  rig.graphics.PutPixel(0, 8, 5);      // last row, second byte, bit 7
  const std::string job = Dump(rig, kDumps[3]);
  const std::string firstRow = "\x1b&a750.0h750.0V\x1b*r1A\x1b*b60W";
  const std::size_t at = job.find(firstRow);
  ASSERT_NE(at, std::string::npos);
  // The 60 image bytes follow directly behind the row's header: 480 pixels at eight a byte.
  const std::string bytes = job.substr(at + firstRow.size(), 60);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]), 0x80);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[59]), 0x01);
  const std::string tail = "\x1b*rB\x0c";
  const std::size_t end = job.rfind(tail);
  ASSERT_NE(end, std::string::npos);
  // The last row's 60 bytes end just before the tail, so its first byte is at end - 60 and the
  // second at end - 59.
  EXPECT_EQ(static_cast<std::uint8_t>(job[end - 59]), 0x80);
}

// Rows 7.2 decipoints apart at 100 dpi and 9.6 at 75 on square pixels,
// stretched by the aspect ratio elsewhere.
TEST(ScreenDump, LaserRowSpacingFollowsTheAspectRatio) {
  // A decipoint is 1/720 inch, so 720 / 100 = 7.2 and 720 / 75 = 9.6. With an aspect of 0.775
  // portrait divides, 7.2 / 0.775 = 9.29, and landscape multiplies, 9.6 * 0.775 = 7.44, because
  // its rows are screen columns.
  struct Case {
    bool portrait;
    int xAsp;
    double start, step;
    const char* second;
  };
  for (const Case c :
       {Case{true, 10000, 500.0, 7.2, "507.2"}, Case{false, 10000, 750.0, 9.6, "759.6"},
        Case{true, 7750, 500.0, 7.2 / 0.775, "509.3"}, Case{false, 7750, 750.0, 9.6 * 0.775, "757.4"}}) {
    PrintRig rig;
    rig.graphics.SetAspectRatio(c.xAsp, 10000);
    const DumpCase& dc = kDumps[c.portrait ? 2 : 3];
    const test::DecodedDump d = Decode(Dump(rig, dc), dc);
    ASSERT_EQ(d.error, "");
    ASSERT_EQ(d.rowPositions.size(), c.portrait ? 480u : 640u);
    EXPECT_EQ(d.rowPositions[0], c.portrait ? "500.0" : "750.0");
    EXPECT_EQ(d.rowPositions[1], c.second) << c.xAsp;
    // The tolerance is just over the 0.05 lost by printing one decimal, so errors must not add up
    // from row to row. Adding a step rounded from 9.29 to 9.3 would be more than 4 decipoints off
    // by the last portrait row.
    for (std::size_t r = 0; r < d.rowPositions.size(); ++r)
      ASSERT_NEAR(std::stod(d.rowPositions[r]), c.start + c.step * r, 0.051) << "row " << r;
  }
}

// --- ESC during a dump --------------------------------------------------------

TEST(ScreenDump, EscBetweenImageBytesSendsNothingAndTheNextDumpIsWhole) {
  for (const DumpCase& c : kDumps) {
    // The first look, and two well inside the image; a dump has more than 38000 image bytes.
    for (long poll : {1L, 5000L, 20000L}) {
      PrintRig rig;
      rig.keys.escAtPoll = poll;
      const auto orientation = c.portrait ? DumpOrientation::kPortrait : DumpOrientation::kLandscape;
      const DumpResult aborted = c.laser ? LaserDump(rig.program, orientation)
                                         : DotMatrixDump(rig.program, c.portrait ? 1 : 0, orientation);
      EXPECT_EQ(aborted, DumpResult::kAborted) << c.name << " " << poll;
      // The job is handed over whole or not at all, so an abort leaves no half-finished raster at
      // the printer.
      EXPECT_TRUE(rig.printer.rawJobs.empty()) << c.name;
      EXPECT_EQ(rig.keys.polls, poll) << "it stopped looking at the keyboard at once";
      // The second dump runs on the same rig, to show that the abort left nothing behind. Its
      // looks are counted on from the first, past the ESC's position.
      const test::DecodedDump d = Decode(Dump(rig, c), c);
      EXPECT_EQ(d.error, "") << c.name << " after ESC at " << poll;
      EXPECT_EQ(test::CompareWithScreen(d, rig.graphics).wrong, 0);
    }
  }
}

TEST(ScreenDump, KeysOtherThanEscDoNotDisturbIt) {
  // Two rigs can be compared byte for byte because the pattern starts from a fixed seed.
  PrintRig quiet;
  const std::string expected = Dump(quiet, kDumps[0]);
  PrintRig rig;
  // The 0 and 72 form one extended key, which has to be taken as harmlessly as the plain ones.
  rig.keys.script.TypeAhead('a').TypeAhead(0).TypeAhead(72).TypeAhead(' ');
  EXPECT_EQ(Dump(rig, kDumps[0]), expected);
  // The keys must be used up by the dump and not left for the menu that follows.
  EXPECT_EQ(rig.keys.script.Remaining(), 0u);
}

// --- the key line and the dialog --------------------------------------------

TEST(GraphicsPrintMenu, KeyLineWaitsUnderThePicture) {
  PrintRig rig;
  // The script is empty, so the menu's wait for a key ends in this exception. It freezes the
  // screen at the moment the user would see it.
  EXPECT_THROW(GraphicsPrintMenu(rig.program, GraphicsPrintMode::kKeyLine), KeysExhausted);
  EXPECT_TRUE(test::TextAloneAt(rig.graphics, 1, kStripTop,
                                "[P]rintout, [B]&W Display, SPACE BAR: Main Menu...", 15));
  // The pattern had filled this row with colour 15, so zeros here prove the clearing. The columns
  // at both ends keep the pattern's edge colours, 9 and 4.
  for (int x = 1; x < 639; ++x) EXPECT_EQ(rig.graphics.At(x, 479), 0) << "strip cleared at " << x;
  EXPECT_EQ(rig.graphics.At(0, 479), 9) << "the strip leaves column 0 alone";
  EXPECT_EQ(rig.graphics.At(639, 479), 4) << "and the last column";
  // A second rig supplies the pattern as it was, to show that the row just above the strip was not
  // touched.
  PrintRig untouched;
  for (int x = 0; x < 640; ++x)
    ASSERT_EQ(rig.graphics.At(x, kStripTop - 1), untouched.graphics.At(x, kStripTop - 1)) << x;
}

struct DialogCase {
  std::string keys;      // after them SPACE leaves the key line
  std::string jobStart;  // empty: no job
};

TEST(GraphicsPrintMenu, TheDialogChoosesPrinterAndOrientation) {
  // The start of a job tells printer and orientation apart. ESC/P gives the column count low byte
  // first: 639 is 7f 02 and 479 is df 01. The string suffix is needed where a job contains a zero
  // byte, which would otherwise end the text. Small letters work like capitals.
  const std::vector<DialogCase> cases = {
      {"PEP",
       "\x1b"
       "A\x07\x1b*\x01\x7f\x02"s},
      {"pel",
       "\x1b"
       "A\x07\x1b*\x00\xdf\x01"s},
      {"PHP",
       "\x1b"
       "E\x1b&l1H\x1b&l0O\x1b*p0X\x1b*p0Y\x1b*t100R"s},
      {"PHL",
       "\x1b"
       "E\x1b&l1H\x1b&l0O\x1b*p0X\x1b*p0Y\x1b*t75R"s},
      {"Pq\rE9P",
       "\x1b"
       "A\x07\x1b*\x01"s},  // other keys and ENTER are ignored
      {"\0\x48"s
       "xPEP",
       "\x1b"
       "A\x07"s},  // an extended key does nothing
      {"P\x1b", ""},
      {"PE\x1b", ""},
  };
  for (const DialogCase& c : cases) {
    PrintRig rig;
    // The SPACE is needed after a cancelled dialog too, since ESC there goes back to the key line
    // and does not leave the menu.
    rig.keys.script.Type(c.keys).Type(" ");
    GraphicsPrintMenu(rig.program, GraphicsPrintMode::kKeyLine);
    EXPECT_EQ(rig.program.EscapeFlag, 0) << c.keys;
    EXPECT_EQ(rig.keys.script.Remaining(), 0u) << c.keys;
    if (c.jobStart.empty()) {
      EXPECT_TRUE(rig.printer.rawJobs.empty()) << c.keys;
    } else {
      ASSERT_EQ(rig.printer.rawJobs.size(), 1u) << c.keys;
      EXPECT_EQ(rig.printer.rawJobs[0].substr(0, c.jobStart.size()), c.jobStart) << c.keys;
    }
    // No pause means that the message about the printer was not shown.
    EXPECT_TRUE(rig.delay.pauses.empty());
    EXPECT_EQ(rig.graphics.ViewPortTop(), kStripTop) << "left at the strip";
  }
}

TEST(GraphicsPrintMenu, TheQuestionsStandInTheStrip) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"P", "[E]pson dot matrix printer  or  [H]P Laserjet/Deskjet ?"},
      {"PH", "[P]ortrait  or  [L]andscape  ?"},
  };
  // The keys run out at the question under test, so the exception leaves that question standing in
  // the strip.
  for (const auto& [keys, question] : cases) {
    PrintRig rig;
    rig.keys.script.Type(keys);
    EXPECT_THROW(GraphicsPrintMenu(rig.program, GraphicsPrintMode::kKeyLine), KeysExhausted);
    EXPECT_TRUE(test::TextAloneAt(rig.graphics, 1, kStripTop, question, 15)) << keys;
  }
}

TEST(GraphicsPrintMenu, PrintModeRunsTheDialogOnce) {
  PrintRig rig;
  // There is no P in front, because this mode starts at the choice of printer, and no SPACE
  // behind, because the key line does not appear.
  rig.keys.script.Type("HP");
  GraphicsPrintMenu(rig.program, GraphicsPrintMode::kPrint);
  EXPECT_EQ(rig.printer.rawJobs.size(), 1u);
  EXPECT_EQ(rig.keys.script.Remaining(), 0u);

  PrintRig cancelled;
  cancelled.keys.script.Press(27);
  GraphicsPrintMenu(cancelled.program, GraphicsPrintMode::kPrint);
  EXPECT_TRUE(cancelled.printer.rawJobs.empty());
  EXPECT_EQ(cancelled.program.EscapeFlag, 0) << "ESC cancels only the printout";
}

// Not ready: the message for 1.5 s and nothing sent; a spooler refusing the
// job after the ready test says the same.
TEST(GraphicsPrintMenu, PrinterNotReady) {
  for (bool ready : {false, true}) {
    PrintRig rig;
    rig.printer.ready = ready;
    rig.printer.accepts = false;
    // A printer that is not ready is noticed right after P, before any question, so the other
    // dialog keys are not needed. When it is ready the refusal comes only after the full dialog.
    rig.keys.script.Type(ready ? "PEP " : "P ");
    GraphicsPrintMenu(rig.program, GraphicsPrintMode::kKeyLine);
    EXPECT_TRUE(rig.printer.rawJobs.empty());
    // Exactly one pause, so the message is shown once and its snapshot is the first.
    ASSERT_EQ(rig.delay.pauses, (std::vector<int>{1500})) << ready;
    EXPECT_TRUE(ShotShows(rig.delay.shots[0], "Printer not ready!")) << ready;
    EXPECT_EQ(rig.keys.script.Remaining(), 0u);
  }
}

// --- black and white ----------------------------------------------------------

TEST(GraphicsPrintMenu, BTwiceRestoresTheColoursAndKeepsThePixels) {
  PrintRig rig;
  // The copy stops above the strip, because the key line will overwrite the rows below.
  const std::vector<std::uint8_t> before(rig.graphics.Pixels(),
                                         rig.graphics.Pixels() + kGraphicsWidth * kStripTop);
  GraphicsPrintMenu(rig.program, GraphicsPrintMode::kBlackAndWhite);
  EXPECT_EQ(rig.graphics.GetBkColor(), 15);
  EXPECT_EQ(rig.graphics.ColourOf(0), (Rgb{255, 255, 255}));
  // Colour 15 turns black as well, so nothing but index 0 stays white.
  for (int i = 1; i < 16; ++i) EXPECT_EQ(rig.graphics.ColourOf(i), (Rgb{0, 0, 0})) << i;

  rig.keys.script.Type("B ");
  GraphicsPrintMenu(rig.program, GraphicsPrintMode::kKeyLine);
  EXPECT_EQ(rig.graphics.GetBkColor(), 0);
  EXPECT_EQ(rig.graphics.GetPalette(), kDefaultPalette);
  // Switching the view changes the palette and not the stored indexes, so the pixels above the
  // strip must be equal after both switches.
  const std::vector<std::uint8_t> after(rig.graphics.Pixels(),
                                        rig.graphics.Pixels() + kGraphicsWidth * kStripTop);
  EXPECT_EQ(after, before);
}

// A dot is printed where the index is not 0, whatever colour the palette shows for it. The white
// background of this view therefore adds no dots.
TEST(GraphicsPrintMenu, PrintingWhileBlackAndWhitePrintsTheSameDots) {
  for (const char* printer : {"PEP", "PHL"}) {
    PrintRig rig;
    rig.keys.script.Type(printer).Type("B").Type(printer).Type(" ");
    GraphicsPrintMenu(rig.program, GraphicsPrintMode::kKeyLine);
    ASSERT_EQ(rig.printer.rawJobs.size(), 2u);
    EXPECT_EQ(rig.graphics.GetBkColor(), 15) << "still black on white";
    EXPECT_EQ(rig.printer.rawJobs[0], rig.printer.rawJobs[1]) << printer;
  }
}

// --- a printer that takes no raw jobs ------------------------------------------

// What the picture encoder was shown: the view's colours of index 0 and 1 and
// the pixels, as the picture's bytes.
std::string ShownPicture(const GraphicsScreen& g) {
  std::string shown;
  for (int i : {0, 1}) {
    const Rgb c = g.ColourOf(i);
    shown += std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ";";
  }
  // The length is given explicitly, because index 0 is a zero byte and would end a text.
  shown.append(reinterpret_cast<const char*>(g.Pixels()), kGraphicsWidth * kGraphicsHeight);
  return shown;
}

// The picture goes instead of the dump, black on white in either view, the
// orientation asked for; the view shown is the one the user chose. The
// printer's answer does not matter: the spooler's driver prints it.
TEST(GraphicsPrintMenu, APrinterWithoutRawJobsGetsThePicture) {
  struct Case {
    std::string keys;
    // The view the user has at the end, which differs from the one the encoder sees unless B was
    // pressed first.
    bool landscape, blackAndWhite;
  };
  const std::vector<Case> cases = {
      {"PEP", false, false}, {"PEL", true, false}, {"PHP", false, false},
      {"PHL", true, false},  {"BPEL", true, true},
  };
  for (const Case& c : cases) {
    PrintRig rig;
    // Both settings are needed to get a picture: a printer that refuses raw jobs and a program
    // with an encoder.
    rig.printer.takesRaw = false;
    rig.program.encodePicture = ShownPicture;
    rig.keys.script.Type(c.keys).Type(" ");
    GraphicsPrintMenu(rig.program, GraphicsPrintMode::kKeyLine);
    EXPECT_TRUE(rig.printer.rawJobs.empty()) << c.keys;
    ASSERT_EQ(rig.printer.pictureJobs.size(), 1u) << c.keys;
    const HeadlessPrinter::PictureJob& job = rig.printer.pictureJobs[0];
    EXPECT_EQ(job.landscape, c.landscape) << c.keys;
    // The first 18 characters are the two colours, so the pixels start at position 18. White for
    // index 0 and black for index 1 must hold even when the user's view is in colour.
    EXPECT_EQ(job.png.substr(0, 18), "255,255,255;0,0,0;") << c.keys;
    // The picture is the screen with the key line cleared, as a dump prints it.
    const std::string pixels = job.png.substr(18);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kGraphicsWidth * kGraphicsHeight));
    // Column 2 of the strip's first row, in the area where the key line is written.
    EXPECT_EQ(pixels[kStripTop * kGraphicsWidth + 2], 0) << c.keys;
    EXPECT_NE(pixels.find_first_not_of('\0'), std::string::npos) << c.keys;
    // The switch to black on white for the encoder is undone afterwards, so the user's own view
    // has to be back.
    EXPECT_EQ(rig.graphics.GetBkColor(), c.blackAndWhite ? 15 : 0) << c.keys;
    EXPECT_EQ(rig.graphics.ColourOf(1), c.blackAndWhite ? (Rgb{0, 0, 0}) : EgaColourToRgb(1)) << c.keys;
    EXPECT_TRUE(rig.delay.pauses.empty()) << c.keys;
  }
}

// Raw queues keep the dumps; so does a program with no picture encoder, and a
// picture that could not be made is refused like a job the spooler refused.
TEST(GraphicsPrintMenu, RawDumpsUnlessThePrinterWantsAPicture) {
  PrintRig raw;
  raw.program.encodePicture = ShownPicture;
  raw.keys.script.Type("PEP ");
  GraphicsPrintMenu(raw.program, GraphicsPrintMode::kKeyLine);
  EXPECT_EQ(raw.printer.rawJobs.size(), 1u);
  EXPECT_TRUE(raw.printer.pictureJobs.empty());

  PrintRig noEncoder;
  // Raw jobs are refused here but there is nothing to make a picture with, so the dump is sent all
  // the same.
  noEncoder.printer.takesRaw = false;
  noEncoder.keys.script.Type("PEP ");
  GraphicsPrintMenu(noEncoder.program, GraphicsPrintMode::kKeyLine);
  EXPECT_EQ(noEncoder.printer.rawJobs.size(), 1u);

  PrintRig failed;
  failed.printer.takesRaw = false;
  // An empty result is how an encoder reports failure. Neither a picture nor a raw dump may
  // follow, and the user sees the usual message for 1.5 s.
  failed.program.encodePicture = [](const GraphicsScreen&) { return std::string(); };
  failed.keys.script.Type("PEP ");
  GraphicsPrintMenu(failed.program, GraphicsPrintMode::kKeyLine);
  EXPECT_TRUE(failed.printer.pictureJobs.empty());
  EXPECT_TRUE(failed.printer.rawJobs.empty());
  ASSERT_EQ(failed.delay.pauses, (std::vector<int>{1500}));
  EXPECT_TRUE(ShotShows(failed.delay.shots[0], "Printer not ready!"));
}

}  // namespace
}  // namespace mwq
