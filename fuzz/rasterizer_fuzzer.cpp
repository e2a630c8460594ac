// The drawing routines: the seven rasterizers with any vertices, depths,
// brightness values, ids and textures; the 3D view's quads with any eye,
// heading, lights and projectiles; the blits, outlines and text with any
// bitmaps, positions, strings and fonts. The light table and the textures
// are allocated to their exact sizes so that AddressSanitizer sees a stray
// read; after the run the status bar rows below the 3D view must be as they
// were. Every input is drawn twice: at once on this thread, and recorded
// into a frame buffer that draws it in bands of rows on three threads, each
// run of quads one after another recorded in parts (a quad a part) by all
// three at once, as the 3D view's rows of cells are; the two must agree in
// every pixel, depth and id.
#include "numerics/random.h"
#include "data/font.h"
#include "data/palette.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/rasterizer_input.h"
#include "render/frame_buffer.h"
#include "render/view_pipeline.h"
#include "world/game_context.h"

#include <cstring>

using namespace qm;
using namespace qm::fuzz::raster;

namespace {

// The rasterizers read 16 rows of 256 entries and not a byte more.
constexpr size_t kLightRows = 16;

// Nothing loads a palette here: the frames show through one of zeros.
constexpr Palette kPalette {};

uint8_t* lightTable()
{
    static uint8_t* const table = [] {
        auto* rows = new uint8_t[kLightRows * 256];
        for (size_t i = 0; i < kLightRows * 256; ++i)
            rows[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
        return rows;
    }();
    return table;
}

// How a frame buffer draws: everything at once on the calling thread, or
// recorded and drawn in bands on this many threads.
enum Drawing : uint32_t { AtOnce = 0, InBands = 1 };
constexpr uint32_t kBandThreads = 3;

// One frame per render size and way of drawing, made once: resizing every
// run (or starting its threads) would cost more than drawing.
FrameBuffer& frameOfSize(uint32_t index, Drawing drawing)
{
    static FrameBuffer frames[2][3];
    FrameBuffer& frame = frames[drawing][index];
    if (frame.pixelCount == 0) {
        if (!frame.resize(kRenderSizes[index][0], kRenderSizes[index][1]))
            std::abort();
        frame.setDrawThreads(drawing == InBands ? kBandThreads : 1);
    }
    return frame;
}

// The world record is large; one for the whole run, its fuzzed fields reset
// every time.
GameContext& world()
{
    static const DataSet* const noData = new DataSet;
    static GameContext* const context = new GameContext(*noData);
    return *context;
}

// What the world describes for a quad, likewise one for the run.
FrameDescription& sceneOfWorld()
{
    static FrameDescription* const scene = new FrameDescription;
    return *scene;
}

// Marks of the status bar rows, one byte repeated so that memset writes
// them: an id no run uses by chance, a depth below every usual key.
constexpr uint8_t kStatusIdByte = 0x5A;
constexpr uint8_t kStatusDepthByte = 0x80;
constexpr int32_t kStatusId = 0x5A5A5A5A;
constexpr int32_t kStatusDepth = static_cast<int32_t>(0x80808080u);

// Whether every value equals `value`, without a loop of this file: coverage
// tracing on every comparison would cost more than the drawing.
template <typename T>
bool allEqual(const T* values, size_t count, T value)
{
    return count == 0 || (values[0] == value && std::memcmp(values, values + 1, (count - 1) * sizeof(T)) == 0);
}

ViewVertex vertex(Reader& in)
{
    ViewVertex v;
    v.x = in.number();
    v.y = in.number();
    v.z = in.number();
    v.u = in.number();
    v.v = in.number();
    v.brightness = in.number();
    return v;
}

// Glyphs from a small generator, a few of them then given outright: widths
// -17 .. 17, heights -16 .. 16.
void buildFont(Reader& in, Font& font)
{
    uint32_t state = in.u32() | 1;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (Glyph& glyph : font.glyphs) {
        const uint32_t r = next();
        glyph.width = static_cast<int8_t>(r) % 18;
        glyph.height = static_cast<int8_t>(r >> 8) % 17;
        for (uint16_t& row : glyph.rows)
            row = static_cast<uint16_t>(next());
    }
    for (uint32_t n = in.byte() % 8; n > 0; --n) {
        Glyph& glyph = font.glyphs[in.byte() % 96];
        glyph.width = static_cast<int8_t>(in.byte()) % 18;
        glyph.height = static_cast<int8_t>(in.byte()) % 17;
        for (uint16_t& row : glyph.rows) {
            const uint8_t low = in.bulk();
            row = static_cast<uint16_t>(low | in.bulk() << 8);
        }
    }
}

// A bitmap of 0 .. 64 x 0 .. 64 texels, every byte of it (edges included)
// from the input or the edges filled as the loaders do, perhaps with its own
// palette; or one without pixels.
void makeBitmap(Reader& in, Bitmap& bitmap, uint8_t mode)
{
    bitmap.release();
    if (mode % 8 == 1)
        return;
    bitmap.create(in.byte() % 65u, in.byte() % 65u);
    const size_t count = static_cast<size_t>(bitmap.width + 1) * (bitmap.height + 1);
    for (size_t i = 0; i < count; ++i)
        bitmap.pixels[i] = in.bulk();
    if (mode & 8)
        bitmap.fillEdges((mode & 16) != 0);
    if (mode & 32)
        bitmap.palette = std::make_unique<uint32_t[]>(256);
}

using Fill = void (FrameBuffer::*)(const ViewVertex&, const ViewVertex&, const ViewVertex&, int32_t);

void fill(Reader& in, FrameBuffer& frame, Fill routine)
{
    const ViewVertex a = vertex(in);
    const ViewVertex b = vertex(in);
    const ViewVertex c = vertex(in);
    (frame.*routine)(a, b, c, in.number());
}

void resetWorld(GameContext& context, FrameBuffer& frame)
{
    context.player.x = 10 * 32768 + 16384;
    context.player.eyeHeight = 46208;
    context.player.z = 10 * 32768 + 16384;
    context.setHeading(0);
    context.illuminate = 0;
    context.lightSpellActive = 0;
    context.clock = 0;
    for (Light& light : context.level.lights)
        light = Light {};
    for (Projectile& projectile : context.level.projectiles)
        projectile = Projectile {};
    context.random = Random {};
}

// A run of quads one after another in the input, drawn in parts: nothing
// changes the world or the drawing state between them.
struct Quad {
    ViewVertex corners[4];
    int32_t id;
    bool seeThrough;
};

struct QuadRun {
    Quad quads[kMaxOps];
    uint32_t count = 0;
    FrameDescription* scene = nullptr;
    FrameBuffer* frame = nullptr;
    FrameView view;
    FillState state {};
};

// A pipeline per thread, as the 3D view has.
void drawQuads(const void* context, PartQueue& parts)
{
    const QuadRun& run = *static_cast<const QuadRun*>(context);
    ViewPipeline pipeline(*run.scene, *run.frame, run.view, run.state);
    uint32_t part = 0;
    while (parts.next(part, pipeline.list)) {
        const Quad& quad = run.quads[part];
        pipeline.drawQuad(quad.corners[0], quad.corners[1], quad.corners[2], quad.corners[3], quad.id, quad.seeThrough);
    }
}

// The run so far, as the world lights it now; recorded in bands, in a
// frame of its own, so that it is the frame's first drawing in parts.
void drawQuadRun(QuadRun& run, FrameBuffer& frame, Drawing drawing)
{
    if (run.count == 0)
        return;
    GameContext& context = world();
    context.glowsOf(context.frameGlows);
    context.describeFrame(*run.scene);
    run.frame = &frame;
    run.view = frameViewOf(*run.scene, frame);
    run.state = { frame.texture, frame.lightTable };
    if (drawing == InBands) {
        frame.finishFrame();
        frame.beginFrame();
    }
    frame.recordInParts(run.count, drawQuads, &run);
    run.count = 0;
}

// What one drawing of an input leaves besides the frame: the bitmaps that
// recorded drawing calls still read until the frame is finished, one per
// operation at most so that none is made over while recorded, and the font.
struct RunArt {
    Bitmap bitmaps[kMaxOps];
    Font font;
    QuadRun quads;
};

// Draws the input into the frame of its render size for `drawing`: the
// frame's known contents, then the operations; in bands between
// beginFrame() and finishFrame(). Checks the status bar rows afterwards.
FrameBuffer& drawInput(const uint8_t* data, size_t size, Drawing drawing, RunArt& art)
{
    Reader in(data, size);
    FrameBuffer& frame = frameOfSize(in.byte() % 3, drawing);
    GameContext& context = world();

    // Known contents: the view's depths and ids from the input, the status
    // bar with its own marks.
    const uint8_t colour = in.byte();
    const uint8_t viewDepth = in.byte();
    const uint8_t viewId = in.byte();
    const size_t viewPixels = static_cast<size_t>(frame.viewHeight) * frame.width();
    std::memset(frame.pixels.get(), colour, frame.pixelCount);
    std::memset(frame.depthBuffer.get(), viewDepth, viewPixels * sizeof(int32_t));
    std::memset(frame.idBuffer.get(), viewId, viewPixels * sizeof(int32_t));
    const size_t statusPixels = frame.pixelCount - viewPixels;
    std::memset(frame.depthBuffer.get() + viewPixels, kStatusDepthByte, statusPixels * sizeof(int32_t));
    std::memset(frame.idBuffer.get() + viewPixels, kStatusIdByte, statusPixels * sizeof(int32_t));
    frame.setPalette(kPalette.data());
    frame.setLightTable(lightTable());
    frame.setTexture(nullptr);
    resetWorld(context, frame);
    if (drawing == InBands)
        frame.beginFrame();

    Bitmap (&bitmaps)[kMaxOps] = art.bitmaps;
    Font& font = art.font;
    static const Bitmap noPixels;
    const Bitmap* source = &noPixels; // of the blits
    uint32_t nextBitmap = 0;
    bool fontBuilt = false;
    bool drawn2D = false;

    QuadRun& quads = art.quads;
    quads.scene = &sceneOfWorld();
    for (uint32_t n = 0; n < kMaxOps && !in.done(); ++n) {
        const uint8_t op = in.byte() % kOpCount;
        if (op != DrawQuad)
            drawQuadRun(quads, frame, drawing);
        switch (op) {
        case MakeBitmap: {
            const uint8_t mode = in.byte();
            if (mode % 8 == 0) {
                frame.setTexture(nullptr);
                source = frame.texture;
                break;
            }
            Bitmap& bitmap = bitmaps[nextBitmap++ % kMaxOps];
            makeBitmap(in, bitmap, mode);
            frame.setTexture(&bitmap);
            source = &bitmap;
            break;
        }
        case SetEye:
            context.player.x = in.number();
            context.player.eyeHeight = in.number();
            context.player.z = in.number();
            if (in.byte() & 1) {
                context.player.headingSin = in.number();
                context.player.headingCos = in.number();
            } else {
                context.setHeading(in.number());
            }
            break;
        case SetLight: {
            Light& light = context.level.lights[in.byte() % kMaxLights];
            light.x = in.number();
            light.y = in.number();
            light.z = in.number();
            light.intensity = in.number();
            light.currentIntensity = in.number();
            light.flickerTime = in.number();
            light.flickerPeriod = in.number();
            break;
        }
        case SetProjectile: {
            Projectile& projectile = context.level.projectiles[in.byte() % kMaxProjectiles];
            projectile.x = in.number();
            projectile.y = in.number();
            projectile.z = in.number();
            projectile.light = in.number();
            projectile.state = static_cast<ProjectileState>(in.number());
            break;
        }
        case SetFlags: {
            const uint8_t flags = in.byte();
            context.illuminate = flags & 1;
            context.lightSpellActive = (flags >> 1) & 1;
            frame.setLightTable((flags & 4) ? nullptr : lightTable());
            break;
        }
        case FlickerLights:
            context.clock = in.u32();
            context.random = Random { in.u32() };
            context.flickerLights();
            break;
        case FillPerspective: fill(in, frame, &FrameBuffer::fillTrianglePerspective); break;
        case FillKeyed: fill(in, frame, &FrameBuffer::fillTriangleKeyed); break;
        case FillAffine: fill(in, frame, &FrameBuffer::fillTriangleAffine); break;
        case FillSprite: fill(in, frame, &FrameBuffer::fillSprite); break;
        case FillSpriteMirrored: fill(in, frame, &FrameBuffer::fillSpriteMirrored); break;
        case FillSpriteShadow: fill(in, frame, &FrameBuffer::fillSpriteShadow); break;
        case FillSpriteShadowMirrored: fill(in, frame, &FrameBuffer::fillSpriteShadowMirrored); break;
        case DrawQuad: {
            Quad& quad = quads.quads[quads.count++];
            for (ViewVertex& corner : quad.corners)
                corner = vertex(in);
            quad.id = in.number();
            quad.seeThrough = (in.byte() & 1) != 0;
            break;
        }
        case DrawImage:
        case DrawSprite:
        case DrawSpriteMirrored: {
            const auto x = static_cast<uint32_t>(in.number());
            const auto y = static_cast<uint32_t>(in.number());
            if (op == DrawImage)
                frame.drawImage(*source, x, y);
            else if (op == DrawSprite)
                frame.drawSprite(*source, x, y);
            else
                frame.drawSpriteMirrored(*source, x, y);
            drawn2D = true;
            break;
        }
        case DrawImageRegion: {
            uint32_t a[6];
            for (uint32_t& value : a)
                value = static_cast<uint32_t>(in.number());
            frame.drawImageRegion(*source, a[0], a[1], a[2], a[3], a[4], a[5]);
            drawn2D = true;
            break;
        }
        case DrawRectOutline: {
            const int32_t x = in.number();
            const int32_t y = in.number();
            const int32_t width = in.number();
            const int32_t height = in.number();
            frame.drawRectOutline(x, y, width, height, in.byte());
            drawn2D = true;
            break;
        }
        case DrawText:
        case DrawNumber:
        case DrawSignedNumber: {
            if (!fontBuilt) {
                buildFont(in, font);
                fontBuilt = true;
            }
            const int32_t x = in.number();
            const int32_t y = in.number();
            const uint8_t textColour = in.byte();
            if (op == DrawText) {
                char text[64];
                const uint32_t length = in.byte() % sizeof text;
                for (uint32_t i = 0; i < length; ++i)
                    text[i] = static_cast<char>(in.byte());
                text[length] = '\0';
                frame.drawText(font, x, y, text, textColour);
                // Every byte that is not a character of the font counts as
                // the space.
                uint32_t width = 0;
                for (const char* c = text; *c != '\0'; ++c)
                    width += static_cast<uint32_t>(font.glyph(static_cast<unsigned char>(*c)).width);
                fuzz::check(FrameBuffer::textWidth(font, text) == width);
            } else if (op == DrawNumber) {
                frame.drawNumber(font, x, y, in.number(), textColour);
            } else {
                frame.drawSignedNumber(font, x, y, in.number(), textColour);
            }
            drawn2D = true;
            break;
        }
        default: break;
        }
    }

    drawQuadRun(quads, frame, drawing);
    if (drawing == InBands)
        frame.finishFrame();

    // The 3D routines never reach the status bar; only the 2D ones may draw
    // there, and they touch neither ids nor depths.
    fuzz::check(allEqual(frame.depthBuffer.get() + viewPixels, statusPixels, kStatusDepth));
    fuzz::check(allEqual(frame.idBuffer.get() + viewPixels, statusPixels, kStatusId));
    fuzz::check(drawn2D || allEqual(frame.pixels.get() + viewPixels, statusPixels, colour));
    return frame;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Freed at the end of the run: libFuzzer takes a run that allocates
    // more than it frees for a leak and runs it again to look.
    RunArt atOnceArt;
    RunArt inBandsArt;
    FrameBuffer& atOnce = drawInput(data, size, AtOnce, atOnceArt);
    FrameBuffer& inBands = drawInput(data, size, InBands, inBandsArt);

    // Drawn in bands, the frame is the same to the byte; the palette a blit
    // switched to is the same colours (each run's own bitmap holds them).
    const size_t count = atOnce.pixelCount;
    fuzz::check(inBands.pixelCount == count);
    fuzz::check(std::memcmp(atOnce.pixels.get(), inBands.pixels.get(), count) == 0);
    fuzz::check(std::memcmp(atOnce.depthBuffer.get(), inBands.depthBuffer.get(), count * sizeof(int32_t)) == 0);
    fuzz::check(std::memcmp(atOnce.idBuffer.get(), inBands.idBuffer.get(), count * sizeof(int32_t)) == 0);
    fuzz::check(std::memcmp(atOnce.palette, inBands.palette, 256 * sizeof(uint32_t)) == 0);
    atOnce.setTexture(nullptr);
    inBands.setTexture(nullptr);
    atOnce.setPalette(kPalette.data()); // not a palette of this run's bitmaps
    inBands.setPalette(kPalette.data());
    return 0;
}
