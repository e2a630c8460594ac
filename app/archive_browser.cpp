/*
 * Keeps one catalogue on screen as a table with a preview beside it. The window reports user
 * actions through the listener methods; filter, kind and sort changes alter the view and go
 * through rowsReordered, and a new current row goes through showRow, which builds the preview and
 * resets playback. Drawing, control state and status text are then derived from that shared state:
 * shown, frame, direction, zoomShown and isPlaying. Table rows are positions in the filtered view,
 * so they are translated to catalogue rows before an entry is looked up. A single window tick
 * serves both animations and the check for a sound's end.
 */
#include "app/archive_browser.h"

#include "data/data_set.h"
#include "data/printable_text.h"
#include "export/dump_entries.h"
#include "platform/folder_dialog.h"
#include "sound/sound_system.h"

#include <algorithm>
#include <span>

namespace qm {

namespace {

// Pictures wrap into rows this wide on the sheet, unless one is wider.
constexpr uint32_t kSheetRowWidth = 768;
constexpr uint32_t kSheetBackground = 0xFF303030u;
constexpr uint32_t kWaveformWidth = 512;
constexpr uint32_t kWaveformHeight = 128;
// How often a playing sound is checked for its end.
constexpr uint32_t kSoundCheckMilliseconds = 100;

// Changes only a to z and leaves other bytes alone, so the result does not depend on the locale.
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), upperAscii);
    return text;
}

// Null means either that there is no preview or that it holds another type, so callers can test
// the types one after another. The pointer leads into the preview itself and is dead once that is
// reset or replaced.
template <typename T> const T* contentOf(const std::optional<Preview>& preview)
{
    return preview ? std::get_if<T>(&preview->content) : nullptr;
}

std::string plural(size_t count, const char* one, const char* many)
{
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

// Red sits in bits 16 to 23, green in 8 to 15 and blue in the lowest byte; the top byte is
// ignored. 0xFF303030 gives "(48, 48, 48)".
std::string rgbText(const PreviewColours& colours, uint8_t index)
{
    const uint32_t c = colours[index];
    std::string text = "(";
    text += std::to_string((c >> 16) & 0xFF);
    text += ", ";
    text += std::to_string((c >> 8) & 0xFF);
    text += ", ";
    text += std::to_string(c & 0xFF);
    text += ')';
    return text;
}

} // namespace

// Kinds "COL", "txt", "col" give the names "COL", "txt" and the number lists {0, 2} and {1}. The
// position of a group here is the number kindToggled later receives.
KindGroups groupKinds(const std::vector<std::string>& kinds)
{
    KindGroups groups;
    for (size_t k = 0; k < kinds.size(); ++k) {
        const std::string key = upper(kinds[k]);
        size_t g = 0;
        // Both sides are compared in upper case, while the stored name keeps its own spelling.
        // Running off the end means a new group, which is added before the kind's number is filed
        // under it.
        while (g < groups.names.size() && upper(groups.names[g]) != key)
            ++g;
        if (g == groups.names.size()) {
            groups.names.push_back(kinds[k]);
            groups.kinds.emplace_back();
        }
        groups.kinds[g].push_back(static_cast<uint32_t>(k));
    }
    return groups;
}

// The groups are computed from entries.kinds, so `entries` has to stay declared before `groups` in
// the class. The window is created in the body, when the view its callbacks read is already built.
ArchiveBrowser::ArchiveBrowser(const DataSet& data, SoundSystem* sound, const BoxPolicy& boxes)
    : data(data), sound(sound), boxes(boxes), entries(buildCatalogue(data)), groups(groupKinds(entries.kinds))
{
    exportFolder = data.folder;
    window.create("Quellmar \u2013 Archive of " + printablePath(data.folder), groups.names, *this, *this);
    window.setZoom(zoomShown);
    // The first row is previewed at once; an empty view still goes through showRow so that the
    // pane, controls and status say why there is nothing.
    if (!shownRows.rows().empty()) {
        window.setCurrentRow(0);
        showRow(shownRows.rows()[0]);
    } else {
        showRow(std::nullopt);
    }
}

ArchiveBrowser::~ArchiveBrowser()
{
    // stopSound leaves the tick alone unless a sound is being played, so an animation's tick has
    // to be ended here.
    window.setTickInterval(0);
    stopSound();
}

uint32_t ArchiveBrowser::rowCount() const { return static_cast<uint32_t>(shownRows.rows().size()); }

// `row` counts in the filtered and sorted view. If the view holds catalogue rows 4 and 9, table
// row 1 reads catalogue row 9. A row or column out of range gives an empty text.
std::string ArchiveBrowser::cellText(uint32_t row, uint32_t column) const
{
    if (row >= shownRows.rows().size())
        return {};
    const CatalogueRow& entry = entries.rows[shownRows.rows()[row]];
    switch (column) {
    case 0:
        return entry.displayName;
    case 1:
        return printableName(entries.kinds[entry.kind]);
    case 2:
        return std::to_string(entry.size);
    case 3:
        return entry.offset ? std::to_string(*entry.offset) : std::string("loose file");
    default:
        return {};
    }
}

void ArchiveBrowser::filterChanged(const std::string& text)
{
    shownRows.setFilterText(text);
    rowsReordered();
}

// One toggle may stand for several spellings of a kind, so each of the group's numbers is switched
// before the table is refreshed once.
void ArchiveBrowser::kindToggled(uint32_t group, bool shown)
{
    if (group >= groups.kinds.size())
        return;
    for (uint32_t kind : groups.kinds[group])
        shownRows.setKindShown(kind, shown);
    rowsReordered();
}

void ArchiveBrowser::sortChanged(uint32_t column, bool descending)
{
    // Offset is the last column that can be sorted; a higher number would become an enum value
    // that names no column.
    if (column > static_cast<uint32_t>(CatalogueColumn::Offset))
        return;
    shownRows.sortBy(static_cast<CatalogueColumn>(column), descending);
    rowsReordered();
}

// The row in the preview stays current while it is shown; when the filter
// hides it, the first row shown takes its place.
void ArchiveBrowser::rowsReordered()
{
    window.rowsChanged();
    const std::vector<uint32_t>& rows = shownRows.rows();
    // A preview that is still listed only has its table position updated. showRow is not called
    // for it, so a running animation or sound carries on while the user types a filter.
    if (previewRow) {
        if (const auto at = std::find(rows.begin(), rows.end(), *previewRow); at != rows.end()) {
            window.setCurrentRow(static_cast<int32_t>(at - rows.begin()));
            return;
        }
    }
    window.setCurrentRow(rows.empty() ? -1 : 0);
    showRow(rows.empty() ? std::nullopt : std::optional<uint32_t>(rows[0]));
}

void ArchiveBrowser::currentRowChanged(int32_t row)
{
    // A negative or too large row leaves the present preview as it is.
    if (row >= 0 && static_cast<size_t>(row) < shownRows.rows().size())
        showRow(shownRows.rows()[static_cast<size_t>(row)]);
}

// Takes a catalogue row, not a table row, or none for an empty view. Everything that belongs to
// the old preview is cleared first, then the content type decides the colours and any generated
// picture, and the drawing, controls and status come last because they read what was set before
// them.
void ArchiveBrowser::showRow(std::optional<uint32_t> row)
{
    // Has to come before `shown` is replaced, since stopSound looks at the old preview to decide
    // whether the tick and isPlaying belong to a sound.
    stopSound();
    window.setTickInterval(0);
    isPlaying = false;
    frame = 0;
    direction = 0;
    previewRow = row;
    shown.reset();
    reason.clear();
    sheetPictures.clear();
    if (!row) {
        // An empty catalogue and a filter that hides everything both arrive here without a row;
        // the catalogue's own size tells them apart.
        reason = entries.rows.empty() ? "Nothing to show: no archive entry or data file was found in "
                                            + printablePath(data.folder)
                                      : "No entry matches the filter.";
    } else {
        OutcomeOf<Preview> made = makePreview(data, entries.rows[*row]);
        if (made)
            shown = std::move(*made);
        else
            reason = std::move(made.reason);
    }

    if (const auto* pictures = contentOf<PicturesPreview>(shown)) {
        sheetColours = previewColours(pictures->palette);
    } else if (const auto* animation = contentOf<AnimationPreview>(shown)) {
        sheetColours = previewColours(animation->palette);
    } else if (const auto* creature = contentOf<CreaturePreview>(shown)) {
        direction = creature->shownDirection;
        // The index is held to the last direction. Without any directions, size() - 1 would wrap
        // to a huge number, so the branch is skipped.
        if (!creature->directions.empty())
            sheetColours = previewColours(creature->directions[std::min<size_t>(direction, creature->directions.size() - 1)].animation.palette);
    } else if (const auto* palette = contentOf<PalettePreview>(shown)) {
        sheetPictures.push_back(paletteSwatches());
        sheetColours = previewColours(palette->colours);
    } else if (const auto* font = contentOf<FontPreview>(shown)) {
        sheetPictures.push_back(fontSheet(*font));
        sheetColours = glyphColours();
    } else if (const auto* sound = contentOf<SoundPreview>(shown)) {
        sheetPictures.push_back(waveformPicture(*sound, kWaveformWidth, kWaveformHeight));
        sheetColours = waveformColours();
    }
    // Animations play as soon as they are shown.
    if (const AnimationPreview* playing = animation(); playing != nullptr && playing->frames.size() > 1) {
        isPlaying = true;
        // The delay counts in hundredths of a second, so 7 becomes 70 ms. A delay of 0 is raised
        // to 1, because an interval of 0 would stop the tick instead of running it fast.
        window.setTickInterval(std::max<uint32_t>(playing->frameDelay, 1) * 10);
    }

    // Text has a pane call of its own. A failed preview takes the other branch and draws an empty
    // sheet, which clears the last picture.
    if (const auto* text = contentOf<TextPreview>(shown))
        window.showText(text->text);
    else
        redraw();
    showControls();
    window.setStatus(describe());
}

// Lets playing, stepping and drawing treat a plain animation and a creature's chosen direction
// alike. Null also covers a direction number the creature does not have.
const AnimationPreview* ArchiveBrowser::animation() const
{
    if (const auto* animation = contentOf<AnimationPreview>(shown))
        return animation;
    if (const auto* creature = contentOf<CreaturePreview>(shown); creature != nullptr && direction < creature->directions.size())
        return &creature->directions[direction].animation;
    return nullptr;
}

// The span refers to memory held by `shown` or sheetPictures, so it must be fetched anew after
// either changes. An animation without frames falls through to sheetPictures, which showRow left
// empty.
std::span<const PreviewPicture> ArchiveBrowser::shownPictures() const
{
    if (const auto* still = contentOf<PicturesPreview>(shown))
        return still->pictures;
    if (const AnimationPreview* moving = animation(); moving != nullptr && frame < moving->frames.size())
        return std::span<const PreviewPicture>(&moving->frames[frame], 1);
    return sheetPictures;
}

// Rebuilds the whole sheet from the current state. The layout is kept in a member because
// pointerMoved needs the same one to find the pixel under the pointer.
void ArchiveBrowser::redraw()
{
    const std::span<const PreviewPicture> pictures = shownPictures();
    // The waveform keeps its size; everything else takes the zoom.
    const uint32_t zoom = contentOf<SoundPreview>(shown) != nullptr ? 1 : zoomShown;
    // Rows are 768 wide up to zoom 2 and then grow with the zoom: at zoom 4 the limit is 384 * 4 =
    // 1536. From zoom 2 upward a row therefore has room for the same 384 unzoomed pixels.
    layout = layOutSheet(pictures, zoom, std::max(kSheetRowWidth, kSheetRowWidth / 2 * zoom));
    // The buffer must have its new size before drawSheet writes into it; widening to size_t first
    // keeps the product out of 32-bit arithmetic where size_t is larger.
    sheetPixels.resize(size_t { layout.width } * layout.height);
    drawSheet(layout, pictures, sheetColours, kSheetBackground, sheetPixels.data());
    window.showPicture(sheetPixels.data(), layout.width, layout.height);
}

void ArchiveBrowser::showControls()
{
    PreviewControls controls;
    controls.zoom = shown && contentOf<TextPreview>(shown) == nullptr && contentOf<SoundPreview>(shown) == nullptr;
    controls.playing = isPlaying;
    if (const AnimationPreview* moving = animation()) {
        controls.animation = true;
        // Frames are counted from 0 inside and from 1 on screen; an animation without frames reads
        // "frame 0 of 0".
        controls.frameText = "frame " + std::to_string(moving->frames.empty() ? 0 : frame + 1) + " of "
            + std::to_string(moving->frames.size());
    }
    if (const auto* creature = contentOf<CreaturePreview>(shown)) {
        for (const CreatureDirection& each : creature->directions)
            controls.directions.push_back(printableName(each.name));
        controls.direction = direction;
    }
    controls.sound = contentOf<SoundPreview>(shown) != nullptr && sound != nullptr;
    window.setControls(controls);
}

// Builds the status text from the present state and changes nothing, so callers can append their
// own line to a fresh copy. Without a preview the stored reason is the whole text.
std::string ArchiveBrowser::describe() const
{
    if (!shown)
        return reason;
    std::string text = previewRow ? entries.rows[*previewRow].displayName + ": " : std::string();
    if (const auto* still = contentOf<PicturesPreview>(shown)) {
        if (still->pictures.size() == 1)
            text += std::to_string(still->pictures[0].width) + " x " + std::to_string(still->pictures[0].height) + " pixels";
        else
            text += plural(still->pictures.size(), "picture", "pictures");
    } else if (const AnimationPreview* moving = animation()) {
        if (const auto* creature = contentOf<CreaturePreview>(shown))
            text += plural(creature->directions.size(), "direction", "directions") + ", ";
        text += plural(moving->frames.size(), "frame", "frames");
        if (!moving->frames.empty())
            text += " of " + std::to_string(moving->frames[0].width) + " x " + std::to_string(moving->frames[0].height);
        text += ", each " + std::to_string(moving->frameDelay * 10) + " ms";
    } else if (const auto* heard = contentOf<SoundPreview>(shown)) {
        text += std::to_string(heard->rate) + " Hz, " + std::to_string(heard->milliseconds) + " ms, "
            + plural(heard->samples.size(), "sample", "samples");
        if (sound == nullptr)
            text += " (no sound output)";
    } else if (contentOf<PalettePreview>(shown) != nullptr) {
        text += "256 colours";
    } else if (const auto* font = contentOf<FontPreview>(shown)) {
        text += "96 glyphs of " + std::to_string(font->glyphHeight) + " rows";
    } else if (const auto* words = contentOf<TextPreview>(shown)) {
        text += plural(static_cast<size_t>(std::count(words->text.begin(), words->text.end(), '\n')), "line", "lines");
    }
    for (const std::string& note : shown->notes)
        text += "\n" + note;
    return text;
}

void ArchiveBrowser::zoomChanged(uint32_t zoom)
{
    // The value is kept even when a text is shown and nothing is redrawn, so the next picture
    // opens at the new zoom.
    zoomShown = std::clamp<uint32_t>(zoom, 1, 8);
    if (shown && contentOf<TextPreview>(shown) == nullptr)
        redraw();
}

void ArchiveBrowser::pointerMoved(int32_t x, int32_t y)
{
    // Starting from the plain description means that moving off the pictures takes the pixel line
    // away again.
    std::string text = describe();
    const std::span<const PreviewPicture> pictures = shownPictures();
    if (const std::optional<PointedPixel> pixel = pixelAt(layout, pictures, x, y)) {
        text += "\n";
        if (const auto* heard = contentOf<SoundPreview>(shown)) {
            // Scales the column to time: x 256 of 512 in a 3000 ms sound is 1500 ms. The product
            // is 64 bits wide so that a long sound cannot overflow it, and the width is at least 1
            // to rule out a division by zero.
            text += "at " + std::to_string(uint64_t { pixel->x } * heard->milliseconds / std::max(1u, pictures[0].width)) + " ms";
        } else if (const auto* font = contentOf<FontPreview>(shown)) {
            if (const std::optional<char> character = fontCharacterAt(*font, pixel->x, pixel->y))
                text += "character " + std::to_string(static_cast<int>(*character)) + " '" + std::string(1, *character) + "'";
        } else if (contentOf<PalettePreview>(shown) != nullptr) {
            text += "index " + std::to_string(pixel->index) + " " + rgbText(sheetColours, pixel->index);
        } else {
            const std::string& caption = pictures[pixel->picture].caption;
            if (!caption.empty())
                text += caption + ", ";
            text += "x " + std::to_string(pixel->x) + ", y " + std::to_string(pixel->y) + ": index "
                + std::to_string(pixel->index) + " " + rgbText(sheetColours, pixel->index);
        }
    }
    window.setStatus(text);
}

void ArchiveBrowser::playPressed()
{
    if (const AnimationPreview* moving = animation()) {
        // A press turns playing over, except that an animation of one frame stays stopped. The
        // interval follows the new state, with 0 ending the tick.
        isPlaying = !isPlaying && moving->frames.size() > 1;
        window.setTickInterval(isPlaying ? std::max<uint32_t>(moving->frameDelay, 1) * 10 : 0);
    } else if (const auto* heard = contentOf<SoundPreview>(shown); heard != nullptr && sound != nullptr) {
        if (isPlaying) {
            stopSound();
        } else {
            // The browser holds its own samples for the mixer, so they do not depend on the
            // preview's lifetime; stopSound clears them.
            soundPlaying = heard->mixerSamples;
            isPlaying = sound->playPreview(soundPlaying);
            if (isPlaying)
                window.setTickInterval(kSoundCheckMilliseconds);
            else
                window.setStatus(describe() + "\nThe sound cannot be played: no sound device is open.");
        }
    }
    showControls();
}

// Samples in soundPlaying mark that something was handed to the mixer; when there are none, the
// call does nothing and may be repeated freely.
void ArchiveBrowser::stopSound()
{
    if (sound == nullptr || soundPlaying.empty())
        return;
    sound->stopPreview(); // the mixer lets go of the samples before they go
    soundPlaying.clear();
    // isPlaying and the tick are shared with animations, so they are reset only while the preview
    // is a sound.
    if (contentOf<SoundPreview>(shown) != nullptr) {
        isPlaying = false;
        window.setTickInterval(0);
    }
}

void ArchiveBrowser::stepPressed(int32_t delta)
{
    const AnimationPreview* moving = animation();
    if (moving == nullptr || moving->frames.empty())
        return;
    isPlaying = false;
    window.setTickInterval(0);
    const auto count = static_cast<int64_t>(moving->frames.size());
    // Adding the count after the first remainder makes steps below 0 wrap round: from frame 0 of
    // 5, a step of -1 gives (-1 + 5) % 5 = 4. Signed 64-bit values keep the -1 from becoming a
    // large unsigned number.
    frame = static_cast<uint32_t>(((static_cast<int64_t>(frame) + delta) % count + count) % count);
    redraw();
    showControls();
}

void ArchiveBrowser::directionChosen(uint32_t chosen)
{
    const auto* creature = contentOf<CreaturePreview>(shown);
    if (creature == nullptr || chosen >= creature->directions.size() || chosen == direction)
        return;
    direction = chosen;
    const AnimationPreview& moving = creature->directions[direction].animation;
    sheetColours = previewColours(moving.palette);
    // Directions may differ in length, so the frame is wrapped into the new one: frame 9 becomes 3
    // when there are 6 frames.
    frame = moving.frames.empty() ? 0 : frame % static_cast<uint32_t>(moving.frames.size());
    redraw();
    showControls();
    window.setStatus(describe());
}

// For a sound the tick only looks for the end, then frees the samples and updates the controls.
// For an animation it moves on one frame, going back to 0 after the last.
void ArchiveBrowser::tick()
{
    if (contentOf<SoundPreview>(shown) != nullptr) {
        if (sound != nullptr && !sound->previewPlaying()) {
            stopSound();
            showControls();
        }
        return;
    }
    const AnimationPreview* moving = animation();
    if (!isPlaying || moving == nullptr || moving->frames.empty())
        return;
    frame = (frame + 1) % static_cast<uint32_t>(moving->frames.size());
    redraw();
    showControls();
}

// Exports the selected rows, or the previewed one when none is selected, and stops at the first
// failure. Files written before that stay counted in the report.
void ArchiveBrowser::exportPressed(ExportForm form)
{
    std::vector<uint32_t> rows;
    // The selection is given in table rows and is turned into catalogue rows here, leaving out
    // numbers beyond the view.
    for (uint32_t shownRow : window.selectedRows())
        if (shownRow < shownRows.rows().size())
            rows.push_back(shownRows.rows()[shownRow]);
    if (rows.empty() && previewRow)
        rows.push_back(*previewRow);
    if (rows.empty())
        return;
    std::string folder;
    const bool chosen = chooseFolder ? chooseFolder(exportFolder, folder)
                                     : chooseFolderDialog(boxes, "Export To", exportFolder, folder);
    if (!chosen)
        return;
    exportFolder = folder;
    if (exportFolderChosen)
        exportFolderChosen(folder);

    const EntryForm entryForm = form == ExportForm::Raw ? EntryForm::Stored : form == ExportForm::Png ? EntryForm::Png : EntryForm::AsDumped;
    const OutputFolder output(data.folder, folder);
    uint32_t files = 0;
    uint32_t loose = 0;
    std::string failure;
    // A failed preparation fills `failure`, which keeps the loop below from running at all, and is
    // reported in the same way as a failed entry.
    if (Outcome prepared = prepareDumpOutput(output, DumpPlaces {}); !prepared)
        failure = prepared.reason;
    for (size_t i = 0; i < rows.size() && failure.empty(); ++i) {
        const CatalogueRow& row = entries.rows[rows[i]];
        // Loose rows are passed over before row.entry is used as an index into the archive.
        if (row.loose()) {
            ++loose; // it is a file of the data folder already
            continue;
        }
        const EntryExport written = exportEntry(data, data.archive.index[static_cast<size_t>(row.entry)], entryForm, output);
        // Added before the failure check, so files an entry wrote before it stopped are counted
        // too.
        files += written.tally.files;
        if (written.tally.stopped())
            failure = row.displayName + ": " + written.tally.failure.reason;
        else if (!written.passedOver.empty())
            failure = row.displayName + ": " + written.passedOver + "; Raw Bytes writes the entry as stored";
    }
    lastExport = plural(files, "file", "files") + " written to " + printablePath(output.root());
    if (loose > 0)
        lastExport += "; " + plural(loose, "loose data file", "loose data files") + " left where " + (loose == 1 ? "it is" : "they are");
    if (!failure.empty()) {
        lastExport += "; stopped at " + failure;
        showWarningBox(boxes, "Export", lastExport.c_str());
    }
    window.setStatus(describe() + "\n" + lastExport);
}

void ArchiveBrowser::closed()
{
    // An animation's tick is ended here because stopSound returns early when no samples are lent.
    window.setTickInterval(0);
    stopSound();
    isPlaying = false;
}

} // namespace qm
