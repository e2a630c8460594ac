/*
 * Moves the world's state between a live GameContext, a WorldRecord and bytes. captureWorld fills
 * a record from the world and restoreWorld puts one back; writeWorldRecord and readWorldRecord run
 * a record through visit, which lists the saved fields once for both directions. The cursor image
 * and the list's texts are pointers, good only in the running program, so they travel as number
 * codes. readWorldRecord passes a record only after outOfRange has found nothing, and restoreWorld
 * relies on that, as it copies the numbers without checking them.
 */
#include "world/world_record.h"

#include "assets/art_set.h"
#include "sound/sound_id.h"
#include "world/content_tables.h"

#include <algorithm>
#include <type_traits>

namespace qm {

namespace {

// One pass over every field of a record, in the order of the bytes: the
// same walk writes and reads, so the two cannot drift apart.
struct Out {
    ByteWriter& bytes;
    void operator()(const uint8_t& v) { bytes.u8(v); }
    void operator()(const bool& v) { bytes.u8(v ? 1 : 0); }
    void operator()(const int32_t& v) { bytes.i32(v); }
    void operator()(const uint32_t& v) { bytes.u32(v); }
    template <typename E>
        requires std::is_enum_v<E>
    void operator()(const E& v)
    {
        // Enums take four bytes whatever their own size: held.turn, a one-byte enum in memory, is
        // written as a u32.
        bytes.u32(static_cast<uint32_t>(static_cast<std::underlying_type_t<E>>(v)));
    }
    template <size_t N>
    void operator()(const char (&text)[N])
    {
        // All N bytes go out, with no length before them, so changing an array's size changes the
        // layout.
        bytes.raw(text, N);
    }
};

// The overloads take plain references, so a field whose type has none fails to compile here
// instead of being converted unnoticed.
struct In {
    ByteReader& bytes;
    void operator()(uint8_t& v) { v = bytes.u8(); }
    // Any byte but 0 reads as true, so bools need no range check afterwards.
    void operator()(bool& v) { v = bytes.u8() != 0; }
    void operator()(int32_t& v) { v = bytes.i32(); }
    void operator()(uint32_t& v) { v = bytes.u32(); }
    // Enums are read as their numbers, checked afterwards against their range.
    template <typename E>
        requires std::is_enum_v<E>
    void operator()(E& v)
    {
        v = static_cast<E>(static_cast<std::underlying_type_t<E>>(bytes.u32()));
    }
    template <size_t N>
    void operator()(char (&text)[N])
    {
        bytes.raw(text, N);
    }
};

// R is a const record when writing and a mutable one when reading, and the auto& names below
// follow it. Adding, dropping or moving a field here changes the bytes, so kSaveVersion must
// change with it.
template <typename Io, typename R>
void visit(Io& io, R& r)
{
    io(r.fogActive);
    io(r.cursor);
    io(r.cursorNavigates);
    io(r.mouseTurnRate);
    io(r.mouseMoveRate);
    auto& h = r.hands;
    io(h.weaponState);
    io(h.weaponMoving);
    io(h.weaponActionTime);
    io(h.swingStartX);
    io(h.swingStartY);
    io(h.swordFrameShown);
    io(h.castEffect);
    io(h.castStartTime);
    // The arrays are walked whole, slots in use or not, so the record's size does not depend on
    // counts such as doorCount.
    for (auto& c : r.creatures) {
        io(c.x), io(c.y), io(c.z), io(c.kind), io(c.facing), io(c.state), io(c.nextSoundTime), io(c.name);
    }
    for (auto& s : r.sprites) {
        io(s.x), io(s.y), io(s.z), io(s.kind), io(s.animated), io(s.width), io(s.height), io(s.name);
    }
    for (auto& p : r.projectiles) {
        io(p.x), io(p.y), io(p.z), io(p.vx), io(p.vz), io(p.light), io(p.kind), io(p.explosionKind);
        io(p.impactSound), io(p.startTime), io(p.state);
    }
    for (auto& l : r.lights) {
        io(l.x), io(l.y), io(l.z), io(l.intensity), io(l.currentIntensity), io(l.flickerTime), io(l.flickerPeriod);
    }
    for (auto& d : r.doors) {
        io(d.state), io(d.column), io(d.row), io(d.startTime);
    }
    io(r.doorCount);
    auto& p = r.player;
    io(p.name), io(p.race), io(p.characterClass);
    for (auto& statistic : p.statistics)
        io(statistic);
    io(p.x), io(p.eyeHeight), io(p.z), io(p.heading), io(p.headingSin), io(p.headingCos);
    io(p.stepDistance), io(p.stepFoot);
    io(r.mapColumnsDrawn), io(r.mapRowsDrawn);
    io(r.mouseX), io(r.mouseY), io(r.rightButtonHeld);
    io(r.held.turn), io(r.held.walk), io(r.held.steerWithMouse);
    io(r.ambientTimer), io(r.frameDelta), io(r.clock), io(r.random.state);
    auto& s = r.screens;
    // The text pointers in s.listEntries are left out; the codes in r.listEntries stand for them.
    io(s.current), io(s.listMode), io(s.listActivate), io(s.listCount), io(s.listSelected), io(s.listScroll);
    for (auto& entry : r.listEntries)
        io(entry);
    io(s.message), io(s.messageTime), io(s.messageWidth);
    io(r.lightSpellActive);
    for (auto& g : r.frameGlows) {
        io(g.x), io(g.z), io(g.light);
    }
}

// True for 0 up to end - 1, so callers pass the highest allowed value plus one.
bool below(int32_t value, int32_t end) { return value >= 0 && value < end; }

// The cursor zones of the 3D view pick one of the first nine arrow cursors.
constexpr int32_t kArrowCursorsUsed = 9;

// What a record read whole may still hold that no world would: a number
// outside the tables it picks from. Empty when it holds none.
const char* outOfRange(const WorldRecord& r)
{
    // The codes run from 0 to 10: no image, the plain cursor, then nine arrows.
    if (!below(r.cursor, 2 + kArrowCursorsUsed))
        return "cursor";
    if (!below(static_cast<int32_t>(r.hands.weaponState), static_cast<int32_t>(WeaponState::SwingLeft) + 1))
        return "weapon";
    // 0 means no casting effect, so the effects themselves are 1 to kSpellEffects.
    if (!below(r.hands.castEffect, kSpellEffects + 1))
        return "casting hands";
    if (r.hands.swordFrameShown < kNoSwordFrame)
        return "sword";
    for (const Creature& c : r.creatures)
        if (!below(c.kind, kCreatureKinds))
            return "creatures";
    for (const Sprite& s : r.sprites)
        if (!below(s.kind, kSpriteKinds))
            return "decorations";
    for (const Projectile& p : r.projectiles)
        if (!below(p.kind, kSpriteKinds) || !below(p.explosionKind, kSpriteKinds)
            || rowOf(p.impactSound) >= kSoundCount || !below(static_cast<int32_t>(p.state), 3))
            return "projectiles";
    if (r.doorCount > static_cast<uint32_t>(kMaxDoors))
        return "doors";
    // Slots past doorCount are checked too, so unused doors must also hold a column and row inside
    // the map.
    for (const Door& d : r.doors)
        if (!below(d.column, kMapSize) || !below(d.row, kMapSize))
            return "doors";
    // Both enums are unsigned, so the upper bound is enough.
    if (r.held.turn > HeldInput::TurnRight || r.held.walk > HeldInput::WalkBackward)
        return "held keys";
    const ScreenState& s = r.screens;
    if (!below(static_cast<int32_t>(s.current), static_cast<int32_t>(Screen::Spellbook) + 1))
        return "screen";
    // The count may equal the array's size and the scroll may equal the count, but the selection
    // must stay strictly below the array's size.
    if (!below(static_cast<int32_t>(s.listMode), static_cast<int32_t>(ListMode::Items) + 1)
        || s.listCount > static_cast<uint32_t>(kMaxListEntries) || s.listScroll > s.listCount
        || s.listSelected >= static_cast<uint32_t>(kMaxListEntries))
        return "list";
    for (const int32_t entry : r.listEntries)
        if (entry != 0 && !(entry >= 1 && entry <= static_cast<int32_t>(kSpellCount))
            && !(entry >= WorldRecord::kItemEntry && entry < WorldRecord::kItemEntry + static_cast<int32_t>(kItemCount)))
            return "list";
    // The message is read as raw bytes, so its terminator is not a given; without one, reading it
    // as text would run past the array.
    if (std::find(std::begin(s.message), std::end(s.message), '\0') == std::end(s.message))
        return "message";
    return nullptr;
}

// Compares addresses, not letters: the entry must be the very pointer a table holds. Text from
// elsewhere gets 0, the same as null, and comes back as null. Since 0 is taken, spell row 0
// becomes code 1; item rows count up from kItemEntry.
int32_t listEntryCode(const char* text)
{
    if (text == nullptr)
        return 0;
    for (uint32_t i = 0; i < kSpellCount; ++i)
        if (spellTable[i].name == text)
            return static_cast<int32_t>(1 + i);
    for (uint32_t i = 0; i < kItemCount; ++i)
        if (itemTexts[i] == text)
            return WorldRecord::kItemEntry + static_cast<int32_t>(i);
    return 0;
}

// The inverse of listEntryCode: code 1 gives spell row 0, and a code outside both ranges gives
// null rather than indexing a table.
const char* listEntryText(int32_t code)
{
    if (code >= 1 && code <= static_cast<int32_t>(kSpellCount))
        return spellTable[code - 1].name;
    if (code >= WorldRecord::kItemEntry && code < WorldRecord::kItemEntry + static_cast<int32_t>(kItemCount))
        return itemTexts[code - WorldRecord::kItemEntry];
    return nullptr;
}

// Finds the image by its address among the arrow frames, so the third arrow gives 2 + 2 = 4. Any
// other image, a later arrow included, gives 1 and is restored as the plain cursor.
int32_t cursorCode(const GameContext& world)
{
    if (world.cursorImage == nullptr)
        return 0;
    const AnimationSet& arrows = world.art.arrowCursors;
    for (uint32_t i = 0; arrows.frames && i < arrows.frameCount && i < kArrowCursorsUsed; ++i)
        if (world.cursorImage == &arrows.frames[i])
            return 2 + static_cast<int32_t>(i);
    return 1;
}

// Falls back to the plain cursor when the art at hand lacks the saved arrow frame, so a record can
// be restored with incomplete art.
const Bitmap* cursorImageOf(const GameContext& world, int32_t code)
{
    if (code == 0)
        return nullptr;
    const AnimationSet& arrows = world.art.arrowCursors;
    // For code 1 this wraps to a huge number, which goes unused because the code >= 2 test comes
    // first.
    const uint32_t frame = static_cast<uint32_t>(code - 2);
    if (code >= 2 && !arrows.empty() && frame < arrows.frameCount && !arrows.frames[frame].empty())
        return &arrows.frames[frame];
    return &world.art.bitmap(BitmapSlot::Cursor);
}

} // namespace

void captureWorld(const GameContext& w, WorldRecord& r)
{
    r.fogActive = w.fogActive;
    r.cursor = cursorCode(w);
    r.cursorNavigates = w.cursorNavigates;
    r.mouseTurnRate = w.mouseTurnRate;
    r.mouseMoveRate = w.mouseMoveRate;
    r.hands = w.hands;
    std::copy(std::begin(w.level.creatures), std::end(w.level.creatures), r.creatures);
    std::copy(std::begin(w.level.sprites), std::end(w.level.sprites), r.sprites);
    std::copy(std::begin(w.level.projectiles), std::end(w.level.projectiles), r.projectiles);
    std::copy(std::begin(w.level.lights), std::end(w.level.lights), r.lights);
    std::copy(std::begin(w.level.doors), std::end(w.level.doors), r.doors);
    r.doorCount = w.level.doorCount;
    r.player = w.player;
    r.mapColumnsDrawn = w.mapColumnsDrawn;
    r.mapRowsDrawn = w.mapRowsDrawn;
    r.mouseX = w.mouseX;
    r.mouseY = w.mouseY;
    r.rightButtonHeld = w.rightButtonHeld;
    r.held = w.held;
    r.ambientTimer = w.ambientTimer;
    r.frameDelta = w.frameDelta;
    r.clock = w.clock;
    r.random = w.random;
    r.screens = w.screens;
    // The copy of the screens above brought the live text pointers along. Each is turned into a
    // code and then cleared, so the record keeps no address from the running program.
    for (int32_t i = 0; i < kMaxListEntries; ++i) {
        r.listEntries[i] = listEntryCode(w.screens.listEntries[i]);
        r.screens.listEntries[i] = nullptr;
    }
    r.lightSpellActive = w.lightSpellActive;
    std::copy(std::begin(w.frameGlows), std::end(w.frameGlows), r.frameGlows);
}

void writeWorldRecord(const WorldRecord& record, ByteWriter& out)
{
    Out io { out };
    visit(io, record);
}

// On failure the record keeps whatever was read so far, so the caller must discard it.
bool readWorldRecord(ByteReader& in, WorldRecord& record, std::string& reason)
{
    In io { in };
    visit(io, record);
    // Tested before the ranges, so truncated input is reported as cut short rather than as a bad
    // value.
    if (in.cutShort) {
        reason = "cut short";
        return false;
    }
    if (const char* what = outOfRange(record)) {
        reason = std::string("damaged: a value of its ") + what + " is out of range";
        return false;
    }
    return true;
}

// The art must be loaded first, because the cursor code is resolved to a pointer into w.art.
// Whatever the record does not hold, the art included, stays as it was in the world.
void restoreWorld(GameContext& w, const WorldRecord& r)
{
    w.fogActive = r.fogActive;
    w.cursorImage = cursorImageOf(w, r.cursor);
    w.cursorNavigates = r.cursorNavigates;
    w.mouseTurnRate = r.mouseTurnRate;
    w.mouseMoveRate = r.mouseMoveRate;
    w.hands = r.hands;
    std::copy(std::begin(r.creatures), std::end(r.creatures), w.level.creatures);
    std::copy(std::begin(r.sprites), std::end(r.sprites), w.level.sprites);
    std::copy(std::begin(r.projectiles), std::end(r.projectiles), w.level.projectiles);
    std::copy(std::begin(r.lights), std::end(r.lights), w.level.lights);
    std::copy(std::begin(r.doors), std::end(r.doors), w.level.doors);
    w.level.doorCount = r.doorCount;
    w.player = r.player;
    w.mapColumnsDrawn = r.mapColumnsDrawn;
    w.mapRowsDrawn = r.mapRowsDrawn;
    w.mouseX = r.mouseX;
    w.mouseY = r.mouseY;
    w.rightButtonHeld = r.rightButtonHeld;
    w.held = r.held;
    w.ambientTimer = r.ambientTimer;
    w.frameDelta = r.frameDelta;
    w.clock = r.clock;
    w.random = r.random;
    // This overwrites the world's list pointers with the record's, which captureWorld left null,
    // so the loop that rebuilds them from the codes has to come after it.
    w.screens = r.screens;
    for (int32_t i = 0; i < kMaxListEntries; ++i)
        w.screens.listEntries[i] = listEntryText(r.listEntries[i]);
    w.lightSpellActive = r.lightSpellActive;
    std::copy(std::begin(r.frameGlows), std::end(r.frameGlows), w.frameGlows);
}

} // namespace qm
