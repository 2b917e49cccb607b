#pragma once

#include <cstdint>

#include "platform/graphics_screen.h"

namespace mwq {

struct Program;

// The key line under a graphics screen. kKeyLine offers printout and the
// black-and-white view until SPACE or ESC; kPrint runs the print dialog once;
// kBlackAndWhite toggles the view once. Leaves the viewport at the bottom
// strip.
enum class GraphicsPrintMode { kKeyLine = 0, kPrint = 1, kBlackAndWhite = 2 };
void GraphicsPrintMenu(Program& p, GraphicsPrintMode mode);

// The key line itself in the bottom strip, cleared first; the viewport is
// left at the strip.
void DrawKeyLine(GraphicsScreen& g);

// Swaps between the screen's own colours and black on white. Only the
// palette changes: every pixel keeps its colour index.
void ToggleBlackAndWhite(GraphicsScreen& g);

enum class DumpOrientation { kPortrait = 0, kLandscape = 1 };
enum class DumpResult { kSubmitted, kAborted, kRefused };

// The whole screen as one raw printer job, every pixel whose index is not 0
// a black dot: ESC/P bit images for 9-pin printers (density 1 is 120 dots per
// inch, 0 is 60), or PCL raster for laser and inkjet printers. ESC between two
// image bytes abandons the job before anything reaches the spooler.
DumpResult DotMatrixDump(Program& p, std::uint8_t density, DumpOrientation orientation);
DumpResult LaserDump(Program& p, DumpOrientation orientation);

// The same screen as one PNG job for a printer that takes no raw jobs, black
// dots on white as the dumps print them, whichever view is shown.
DumpResult PictureJob(Program& p, DumpOrientation orientation);

}  // namespace mwq
