/*
 * Turns one catalogue row into content to show, with notes on whatever did not decode whole.
 * makePreview checks the entry number and then chooses a decoder by the kind in the name; loose
 * rows branch off first, because the archive decoders use the row's entry number as an index. A
 * decoder gives content or a failure with its reason, and kinds without a decoder end as hex
 * lines. The remaining functions serve drawing: palette bytes become 32-bit colours, drawZoomed
 * magnifies a picture with them, and paletteIndexAt undoes the magnification for a point.
 */
#include "browse/preview.h"

#include "assets/animation.h"
#include "assets/bytes.h"
#include "assets/image.h"
#include "assets/load_problems.h"
#include "export/dump_entries.h"
#include "export/dump_pictures.h"
#include "platform/files.h"
#include "sound/sound_table.h"
#include "sound/voc.h"
#include "writers/gif_picture.h"

#include <algorithm>
#include <cstring>

namespace qm {

namespace {

using Made = OutcomeOf<Preview>;

// More hex than anyone reads in a preview pane is left out.
constexpr size_t kLargestHexView = 1 << 20;

Made made(PreviewContent content, std::vector<std::string> notes = {})
{
    return Made::success(Preview { std::move(content), std::move(notes) });
}

Made failed(const CatalogueRow& row, const std::string& what) { return Made::failure(entryProblem(row.name.c_str(), what)); }

// Copies width * height bytes, so `pixels` must hold that many without gaps between rows. The
// product is taken as size_t so that it does not wrap at 32 bits where size_t is wider.
PreviewPicture pictureOf(uint32_t width, uint32_t height, const uint8_t* pixels, std::string caption = {})
{
    PreviewPicture picture { width, height, {}, std::move(caption) };
    picture.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
    return picture;
}

// Keeps every frame of an animation walk, refusing (before any pixel) an
// animation larger than the program loads. A creature without frames or
// pixels is refused too; a DFA's base picture is always its first frame.
class KeptFrames final : public FrameSink {
public:
    // `creature` chooses which size check begin() applies and how a frame count of zero is taken.
    explicit KeptFrames(bool creature) : creature(creature) {}

    AnimationPreview animation;
    // Empty unless begin() turned the animation down. The previews test it separately from the
    // walk's own outcome, so a new user of this class has to look at both.
    std::string refused;

    bool begin(uint32_t frameWidth, uint32_t frameHeight, uint32_t frameCount, const PaletteRgb& palette) override
    {
        // A DFA header giving 0 frames still counts as 1, for its base picture. A creature's 0 is
        // passed on as it is, for checkAnimationSize to judge.
        const AnimationSize size { frameWidth, frameHeight, creature ? frameCount : std::max(frameCount, 1u) };
        if (creature) {
            if (Outcome fits = checkAnimationSize(size); !fits) {
                refused = std::move(fits.reason);
                return false;
            }
        } else if (!animationFits(size.width, size.height, size.frameCount)) {
            refused = "damaged: its header gives " + std::to_string(size.frameCount) + " frames of " + std::to_string(size.width)
                + " x " + std::to_string(size.height) + " pixels, more than an animation may hold";
            return false;
        }
        // frame() is given pixels alone, so the size is kept here for it; begin() has to run
        // before the first frame.
        width = frameWidth;
        height = frameHeight;
        animation.palette = palette;
        animation.frameDelay = kDumpFrameDelay;
        animation.frames.reserve(size.frameCount);
        return true;
    }
    bool frame(const uint8_t* pixels) override
    {
        animation.frames.push_back(pictureOf(width, height, pixels));
        return true;
    }

private:
    bool creature;
    uint32_t width = 0;
    uint32_t height = 0;
};

std::string hexLines(const uint8_t* data, size_t count)
{
    static constexpr HexLayout kPaneLayout { "", 8, "  ", "\n" };
    std::string out;
    // At most 1 << 20 = 1,048,576 bytes are written out; an entry of 1,048,600 bytes ends with
    // "(24 more bytes)".
    const size_t shown = std::min(count, kLargestHexView);
    appendHexLines(out, data, shown, kPaneLayout);
    if (shown < count)
        appendFormatted(out, "(%zu more bytes)\n", count - shown);
    return out;
}

// The row's bytes: a loose file's own, an archive entry's stored copy.
EntryBytes rowBytes(const DataSet& data, const CatalogueRow& row)
{
    if (row.loose())
        return data.read(row.name.c_str());
    const ArchiveEntry& entry = data.archive.index[static_cast<size_t>(row.entry)];
    return EntryBytes(data.archive.entryData(row.entry), entry.size);
}

Made hexPreview(const DataSet& data, const CatalogueRow& row)
{
    const EntryBytes bytes = rowBytes(data, row);
    if (!bytes.found())
        return failed(row, "not found");
    return made(TextPreview { hexLines(bytes.data(), bytes.size()) });
}

// Whole 64 x 64 tiles, as the Textures dump places them on its sheets (the
// archive's copy).
Made tilesPreview(const DataSet& data, const CatalogueRow& row)
{
    // Zero needs its own test: 0 % kTileBytes is 0, and an empty entry would otherwise succeed
    // with no pictures.
    if (row.size == 0 || row.size % kTileBytes != 0)
        return failed(row, std::to_string(row.size) + " bytes, not whole 64 x 64 tiles");
    PicturesPreview tiles;
    tiles.palette = data.palettes.mainRgb;
    const uint8_t* bytes = data.archive.entryData(row.entry);
    for (uint32_t t = 0; t < row.size / kTileBytes; ++t)
        tiles.pictures.push_back(pictureOf(kTileSize, kTileSize, bytes + static_cast<size_t>(t) * kTileBytes, "tile " + std::to_string(t)));
    return made(std::move(tiles));
}

Made imagePreview(const DataSet& data, const CatalogueRow& row)
{
    const ArchiveEntry& entry = data.archive.index[static_cast<size_t>(row.entry)];
    // Entries of whole tiles are textures, as the dumps take them.
    if (entry.size % kTileBytes == 0)
        return tilesPreview(data, row);
    OutcomeOf<IndexedFrames> picture = imageDumpPicture(data, entry);
    if (!picture)
        return Made::failure(std::move(picture.reason));
    PicturesPreview shown;
    shown.palette = picture->palette;
    shown.pictures.push_back(PreviewPicture { picture->width, picture->height, std::move(picture->frames[0]), {} });
    return made(std::move(shown));
}

Made dfaPreview(const DataSet& data, const CatalogueRow& row)
{
    const ArchiveEntry& entry = data.archive.index[static_cast<size_t>(row.entry)];
    KeptFrames kept(false);
    HeaderCheck check;
    // Three results are told apart, in this order: a walk that failed, an animation refused for
    // its size, and frames that decoded although the header check did not hold. Only the last
    // gives a preview, with a note.
    if (Outcome walked = walkDfaFrames(data, entry, kept, check); !walked)
        return Made::failure(std::move(walked.reason));
    if (!kept.refused.empty())
        return failed(row, kept.refused);
    std::vector<std::string> notes;
    if (!check.held())
        notes.push_back(damagedEntryLine(row.name, check));
    return made(std::move(kept.animation), std::move(notes));
}

Made cifPreview(const DataSet& data, const CatalogueRow& row)
{
    const ArchiveEntry& entry = data.archive.index[static_cast<size_t>(row.entry)];
    AnimationPreview animation;
    animation.palette = data.palettes.mainRgb;
    animation.frameDelay = kDumpFrameDelay;
    std::vector<std::string> notes;
    uint64_t bytes = 0;
    // Returning true goes on to the next image, returning false ends the walk.
    walkCifImages(data, entry, [&](const CifImage& image) {
        if (!image.knownEncoding)
            return true; // the dump passes it over without a word
        const std::string caption = "image " + std::to_string(image.number);
        // Widened to 64 bits before multiplying. The sum also counts images that are then left
        // out, so oversized ones use up the limit too.
        bytes += uint64_t { image.width } * image.height;
        if (image.tooLarge || bytes > kMaxAnimationBytes) {
            notes.push_back(entryProblem(row.name.c_str(), caption + " of " + std::to_string(image.width) + "x"
                                                               + std::to_string(image.height) + " is left out: too large"));
            // One image that is too large is skipped and the walk goes on, but once the sum has
            // passed the limit the walk stops. Either way a note is left.
            return !(bytes > kMaxAnimationBytes);
        }
        animation.frames.push_back(pictureOf(image.width, image.height, image.pixels, caption));
        return true;
    });
    // With notes but no frames the preview still succeeds, so that the notes saying what was left
    // out are shown.
    if (animation.frames.empty() && notes.empty())
        return failed(row, "holds no image");
    return made(std::move(animation), std::move(notes));
}

// "NAME1.CFA" to "NAME6.CFA" are one creature seen from six directions.
Made creaturePreview(const DataSet& data, const CatalogueRow& row)
{
    const std::string base = entryBaseName(data.archive.index[static_cast<size_t>(row.entry)]);
    std::vector<int32_t> entries;
    const char last = base.empty() ? '\0' : base.back();
    // An entry whose base name does not end in 1 to 6 is shown alone, as a single direction.
    if (last >= '1' && last <= '6') {
        for (char d = '1'; d <= '6'; ++d) {
            const std::string name = base.substr(0, base.size() - 1) + d + ".CFA";
            // The row's own digit takes the row's entry number without a search by name, so the
            // chosen entry is sure to be in the list and the comparisons with row.entry below will
            // match it. Directions the archive does not hold are passed over.
            const int32_t found = d == last ? row.entry : data.archive.find(name.c_str());
            if (found >= 0)
                entries.push_back(found);
        }
    } else {
        entries.push_back(row.entry);
    }

    CreaturePreview creature;
    std::vector<std::string> notes;
    for (int32_t entry : entries) {
        const ArchiveEntry& stored = data.archive.index[static_cast<size_t>(entry)];
        const std::string name = entryName(stored);
        KeptFrames kept(true);
        Outcome walked = walkCreatureFrames(data, stored, kept);
        // A refusal for size is turned into a failure here, so the code below has one case to
        // handle for both.
        if (walked && !kept.refused.empty())
            walked = Outcome::failure(entryProblem(name.c_str(), kept.refused));
        if (!walked) {
            // Only the chosen entry's failure fails the preview. Another direction that does not
            // load becomes a note, and the rest are still shown.
            if (entry == row.entry)
                return Made::failure(std::move(walked.reason));
            notes.push_back(std::move(walked.reason));
            continue;
        }
        // Taken before the push, so the size is the index this direction is about to get. If
        // direction 1 loaded, 2 failed and 3 is the chosen one, it is 1, not 2.
        if (entry == row.entry)
            creature.shownDirection = static_cast<uint32_t>(creature.directions.size());
        creature.directions.push_back(CreatureDirection { name, std::move(kept.animation) });
    }
    return made(std::move(creature), std::move(notes));
}

// The samples as the mixer gets them: converted as the sound cache converts
// the sound of that name (its silence and smoothing), else plainly.
std::vector<int16_t> mixerSamples(const std::string& baseName, const VocSound& sound)
{
    uint32_t silence = 0;
    uint32_t smoothing = 0;
    // The loop's `sound` hides the parameter of the same name: inside the loop it is a table row,
    // and in the return below it is the VOC sound again.
    for (const SoundTableRow& sound : soundTable) {
        if (baseName == sound.name) {
            // Negative table values are held to 0, since casting -1 to uint32_t would give
            // 4294967295.
            silence = static_cast<uint32_t>(std::max(sound.silence, 0));
            smoothing = static_cast<uint32_t>(std::max(sound.smoothing, 0));
            break;
        }
    }
    return convertVocSound(sound, silence, smoothing);
}

Made soundPreview(const DataSet& data, const CatalogueRow& row)
{
    VocSound sound = readVoc(data.archive, row.name.c_str());
    // Also keeps the division by the rate below from dividing by zero.
    if (sound.rate == 0)
        return failed(row, "holds no sound block");
    SoundPreview shown;
    shown.rate = sound.rate;
    // Multiplied in 64 bits before dividing, and rounded down: 5512 samples at 11025 Hz give
    // 5512000 / 11025 = 499 ms.
    shown.milliseconds = static_cast<uint32_t>(uint64_t { sound.samples.size() } * 1000 / sound.rate);
    // Has to come before the next line, which moves the stored samples out of `sound`.
    shown.mixerSamples = mixerSamples(row.name.substr(0, row.name.find('.')), sound);
    shown.samples = std::move(sound.samples);
    return made(std::move(shown));
}

// The loose files the program reads beside the archive, read as it reads them.
Made looseFilePreview(const DataSet& data, const CatalogueRow& row, const std::string& kind)
{
    if (equalsIgnoringCase(kind, "COL")) {
        PalettePreview palette;
        // loadPalette fills two palettes; only the R, G, B bytes are wanted here.
        Palette unused {};
        loadPalette(data.folder, row.name.c_str(), palette.colours.data(), unused);
        return made(palette);
    }
    if (equalsIgnoringCase(kind, "LGT")) {
        const std::string base = row.name.substr(0, row.name.rfind('.'));
        const IndexedFrames table = lightTableDumpPicture(data, base.c_str());
        PicturesPreview shown;
        shown.palette = table.palette;
        shown.pictures.push_back(PreviewPicture { table.width, table.height, table.frames[0], {} });
        return made(std::move(shown));
    }
    if (equalsIgnoringCase(kind, "RCI") && (equalsIgnoringCase(row.name, "WATERANI.RCI") || equalsIgnoringCase(row.name, "LAVAANI.RCI"))) {
        AnimationSet set;
        const Outcome loaded = loadAnimatedTexture(data, set, equalsIgnoringCase(row.name, "LAVAANI.RCI"));
        PicturesPreview shown;
        shown.palette = data.palettes.mainRgb;
        // Runs over set.frameCount frames whatever the load's outcome was; a failure's reason is
        // added as a note below, and does not replace the pictures.
        for (uint32_t f = 0; f < set.frameCount; ++f) {
            // Each frame's last column lies in its edge column: rows are 320 apart and whole.
            PreviewPicture frame { kRciFrameWidth, kRciFrameHeight, {}, "frame " + std::to_string(f) };
            frame.pixels.resize(static_cast<size_t>(kRciFrameWidth) * kRciFrameHeight);
            for (uint32_t y = 0; y < kRciFrameHeight; ++y)
                std::memcpy(frame.pixels.data() + static_cast<size_t>(y) * kRciFrameWidth, set.frames[f].row(y), kRciFrameWidth);
            shown.pictures.push_back(std::move(frame));
        }
        std::vector<std::string> notes;
        if (!loaded)
            notes.push_back(loaded.reason);
        return made(std::move(shown), std::move(notes));
    }
    // A font is known by its whole file name, because the glyph height comes from the table and
    // not from the name's ending.
    for (const FontFile& file : kFontFiles) {
        if (equalsIgnoringCase(row.name, file.fileName)) {
            FontPreview font;
            font.glyphHeight = static_cast<uint32_t>(file.glyphHeight);
            loadFont(data.folder, font.font, row.name.c_str(), file.glyphHeight);
            return made(std::move(font));
        }
    }
    return hexPreview(data, row);
}

} // namespace

OutcomeOf<Preview> makePreview(const DataSet& data, const CatalogueRow& row)
{
    // Checked once here, since the archive decoders index the archive without a test of their own.
    // A negative entry counts as loose, so the cast sees only numbers from 0 up.
    if (!row.loose() && static_cast<size_t>(row.entry) >= data.archive.index.size())
        return failed(row, "no such entry");
    const std::string kind = kindOfName(row.name);
    if (row.loose())
        return looseFilePreview(data, row, kind);
    if (kind == "IMG")
        return imagePreview(data, row);
    if (kind == "SET")
        return tilesPreview(data, row);
    if (kind == "DFA")
        return dfaPreview(data, row);
    if (kind == "CIF")
        return cifPreview(data, row);
    if (kind == "CFA")
        return creaturePreview(data, row);
    if (kind == "INF")
        return made(TextPreview { infoDumpText(data, data.archive.index[static_cast<size_t>(row.entry)]) });
    if (kind == "MIF") {
        // A loose file of that name comes first, as for the Maps dump.
        const EntryBytes map = data.read(row.name.c_str());
        return made(TextPreview { mapListing(map.data(), map.size()) });
    }
    if (kind == "VOC")
        return soundPreview(data, row);
    return hexPreview(data, row);
}

PreviewColours previewColours(const PaletteRgb& palette)
{
    PreviewColours colours {};
    // The palette holds three bytes for each index. The bytes 0x10, 0x20, 0x30 become 0xFF102030,
    // with the top byte opaque.
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = 0xFF000000u | (uint32_t { palette[3 * i] } << 16) | (uint32_t { palette[3 * i + 1] } << 8) | palette[3 * i + 2];
    return colours;
}

// Writes only width * zoom words of each output row, so pixels beside the picture keep what they
// held. `outStride` must be at least that wide, or the rows would overwrite each other.
void drawZoomed(const PreviewPicture& picture, const PreviewColours& colours, uint32_t zoom, uint32_t* out, size_t outStride)
{
    zoom = std::clamp<uint32_t>(zoom, 1, 8);
    const size_t rowWords = static_cast<size_t>(picture.width) * zoom;
    for (uint32_t y = 0; y < picture.height; ++y) {
        const uint8_t* source = picture.pixels.data() + static_cast<size_t>(y) * picture.width;
        uint32_t* first = out + static_cast<size_t>(y) * zoom * outStride;
        uint32_t* at = first;
        for (uint32_t x = 0; x < picture.width; ++x) {
            const uint32_t colour = colours[source[x]];
            for (uint32_t k = 0; k < zoom; ++k)
                *at++ = colour;
        }
        // The first output row is built pixel by pixel, and the other zoom - 1 rows are copies of
        // it. At zoom 3, source row 2 fills output rows 6, 7 and 8.
        for (uint32_t k = 1; k < zoom; ++k)
            std::memcpy(first + k * outStride, first, rowWords * sizeof(uint32_t));
    }
}

std::optional<uint8_t> paletteIndexAt(const PreviewPicture& picture, uint32_t zoom, int64_t x, int64_t y)
{
    zoom = std::clamp<uint32_t>(zoom, 1, 8);
    // Has to come before the division: as a signed number -1 / 2 is 0, which would report the
    // first column for a point left of the picture.
    if (x < 0 || y < 0)
        return std::nullopt;
    const uint64_t column = static_cast<uint64_t>(x) / zoom;
    const uint64_t row = static_cast<uint64_t>(y) / zoom;
    if (column >= picture.width || row >= picture.height)
        return std::nullopt;
    return picture.pixels[static_cast<size_t>(row * picture.width + column)];
}

} // namespace qm
