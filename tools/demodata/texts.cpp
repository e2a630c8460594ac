// Info records (".INF", scrambled text) and map records (".MIF", chunks)
// for the text dumps. The maps describe parts of the showcase dungeon.

#include "tools/demodata/families.h"
#include "tools/demodata/inf_writer.h"
#include "tools/demodata/mif_writer.h"

#include <string>

namespace qm::demo {

namespace {

// Builds three scrambled text entries and three chunked map entries for an archive. The maps are
// windows cut from one fixed floor plan: cells samples the plan in dungeon coordinates, header
// packs the size and start bytes, and map nests name, text, floor count and cells in a LEVL chunk
// behind an MHDR chunk. Each entry is handed over as a function without captures that returns its
// bytes, so entries share just the constant texts and the plan.
const char* const kQuellmarInfo =
    "QUELLMAR DEMO DATA\r\n"
    "\r\n"
    "Every picture, glyph and sound in this folder was drawn or\r\n"
    "synthesised by the Quellmar demo data generator.\r\n"
    "\r\n"
    "The showcase dungeon: a small room with murals, a pool and a\r\n"
    "door; a corridor; an alcove behind a portcullis; and a great\r\n"
    "hall where every decoration, effect and creature stands in\r\n"
    "rows of six, each on a plaque with its name.\r\n";

const char* const kHallInfo =
    "THE GREAT HALL\r\n"
    "\r\n"
    "Seventy-four figures and curiosities, twenty-five effects and\r\n"
    "twenty-five creatures. The creatures never move; walk around\r\n"
    "them to see their five sides. Fires, lamps and altars light\r\n"
    "the hall and flicker.\r\n";

const char* const kControlsInfo =
    "CONTROLS\r\n"
    "\r\n"
    "Arrow keys turn and walk. Hold the left button near the edges\r\n"
    "of the view to steer; click in the middle to name what is\r\n"
    "close by. Hold the right button and drag to swing the sword.\r\n"
    "Esc opens the options.\r\n";

// A map of `width` x `height` cells of the showcase dungeon from column
// `left` and row `top`: 0 open, 1 wall, 2 door, 3 water.
Bytes cells(int left, int top, int width, int height)
{
    // Bytes go out row by row, so a cell sits at (row - top) * width + (column - left). ALCOVE.MIF
    // has left 17, top 9 and width 3, which puts the door at column 18, row 11 at index 2 * 3 + 1
    // = 7.
    Bytes out;
    for (int row = top; row < top + height; ++row)
        for (int column = left; column < left + width; ++column) {
            // Each cell starts as wall and the tests below may replace that, so a window may reach
            // past the rooms and still gets solid cells there.
            uint8_t kind = 1;
            const bool room = column >= 15 && column <= 16 && row >= 13 && row <= 16;
            const bool corridor = (row == 13 && column >= 18 && column <= 21) || (column == 18 && (row == 12 || row == 14))
                || (column == 19 && row == 12) || (column == 18 && row == 10);
            const bool hall = row >= 7 && row < 36 && column >= 20 && column < 30;
            if (room || corridor || hall)
                kind = 0;
            if ((column == 17 && row == 13) || (column == 18 && row == 11))
                kind = 2;
            if (column == 17 && row == 16)
                kind = 3;
            out.push_back(kind);
        }
    return out;
}

Bytes header(int width, int height, int startX, int startY)
{
    // Zero-filled first, so bytes not set below, such as 3, 5 and 22, stay 0. Width and height get
    // one byte each and must stay under 256.
    Bytes data(32, 0);
    data[0] = 'Q';
    data[1] = 'M';
    data[2] = static_cast<uint8_t>(startX);
    data[4] = static_cast<uint8_t>(startY);
    data[21] = static_cast<uint8_t>(width);
    data[23] = static_cast<uint8_t>(height);
    return data;
}

Bytes map(const char* name, const char* info, int left, int top, int width, int height, int floors, const Bytes& extra)
{
    // The extra bytes go last inside the level and must already be whole chunks, because they are
    // joined on without a tag of their own.
    const Bytes level = concat({ mifTextChunk("NAME", name), mifTextChunk("INFO", info), mifChunk("NUMF", Bytes { static_cast<uint8_t>(floors) }),
        mifChunk("MAP1", cells(left, top, width, height)), extra });
    return concat({ mifChunk("MHDR", header(width, height, 16 - left, 16 - top)), mifChunk("LEVL", level) });
}

} // namespace

void addTextsAndMaps(ArchiveBuilder& archive)
{
    addEntry(archive, "QUELLMAR.INF", [] { return scrambleInf(kQuellmarInfo); });
    addEntry(archive, "HALL.INF", [] { return scrambleInf(kHallInfo); });
    addEntry(archive, "CONTROLS.INF", [] { return scrambleInf(kControlsInfo); });

    addEntry(archive, "START.MIF", [] {
        return map("The start room", "murals to the west, a pool to the east", 14, 11, 9, 8, 1,
            mifChunk("LITE", Bytes { 2, 0, 16, 13, 0 }));
    });
    addEntry(archive, "HALL.MIF", [] {
        Bytes placements;
        // Three bytes per placement: its number, then column and row in rows of six. The last, j =
        // 98, gives 98, 2 and 16.
        for (int j = 0; j < 99; ++j) {
            placements.push_back(static_cast<uint8_t>(j));
            placements.push_back(static_cast<uint8_t>(j % 6));
            placements.push_back(static_cast<uint8_t>(j / 6));
        }
        return map("The great hall", "every decoration, effect and creature", 20, 7, 10, 29, 1,
            concat({ mifChunk("OBJS", placements), mifChunk("LITE", Bytes { 12, 0 }) }));
    });
    addEntry(archive, "ALCOVE.MIF", [] {
        // 18 and 11 repeat the dungeon column and row of a door in cells; they are not relative to
        // this map's corner, so moving the door means changing both places.
        return map("The alcove", "behind the portcullis", 17, 9, 3, 6, 2, mifChunk("DOOR", Bytes { 18, 11, 32 }));
    });
}

} // namespace qm::demo
