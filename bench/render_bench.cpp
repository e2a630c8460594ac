// The rasterizers on scenes built from the demo data's textures, at each
// render size: a wall filling the view head-on, a corridor's floor and
// ceiling at a grazing angle (near cells perspective-correct, far cells
// affine), see-through panels, a screen of sprite rectangles, and whole
// frames of the hall's decorations, creatures and sword. Each frame starts
// with the frame buffer's clear, a plain memset of its pixels, depths and
// ids, which is timed too: the counter "x_memset" is the scene's time over
// the clear's, "fps" whole frames (clear and scene) per second, "pixels/s"
// the rate of drawn pixels.

#include "data/archive.h"
#include "render/frame_buffer.h"
#include "tools/demodata/generator.h"
#include "world/content_tables.h"
#include "world/game_context.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

using qm::GameContext;
using qm::ViewVertex;

constexpr int32_t kOne = 32768;

const std::string& demoFolder()
{
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "quellmar-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        qm::demo::generateDemoData(pattern);
        std::atexit([] { std::filesystem::remove_all(demoFolder()); });
        return pattern + "/";
    }();
    return folder;
}

// The demo data's art, loaded once, and a frame buffer per render size.
struct Stage {
    std::unique_ptr<GameContext> world = std::make_unique<GameContext>();
    qm::FrameBuffer frame;

    Stage()
    {
        qm::setDataFolder(demoFolder());
        qm::loadGlobalData();
        world->loadArt();
        world->loadDungeonAnimations();
        world->setFrameBuffer(&frame);
        world->setIlluminate(1);
        world->playerX = 10 * kOne + kOne / 2;
        world->playerZ = 20 * kOne + kOne / 2;
        world->eyeHeight = 46208;
        world->setHeading(0);
    }

    void useSize(int64_t width, int64_t height)
    {
        frame.resize(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
        world->setViewSize(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    }

    void startFrame()
    {
        frame.clear(0);
        frame.setLightTable(world->lightTableNormal.data());
    }

    static Stage& get()
    {
        static Stage stage;
        return stage;
    }
};

ViewVertex at(int32_t x, int32_t y, int32_t z) { return { x, y, z, 0, 0, 0 }; }

// A wall 0.5 cells ahead, wider and taller than the view.
void wallScene(Stage& stage)
{
    GameContext& world = *stage.world;
    stage.frame.setTexture(&world.bitmaps[11]);
    const int32_t z = world.playerZ - kOne / 2;
    const int32_t left = world.playerX - kOne * 6 / 10, right = world.playerX + kOne * 6 / 10;
    const int32_t top = world.eyeHeight + kOne * 3 / 10, bottom = world.eyeHeight - kOne * 3 / 10;
    world.drawQuad(at(left, top, z), at(right, top, z), at(right, bottom, z), at(left, bottom, z), 0, false);
}

// A corridor three cells wide and 30 long: floor and ceiling quads per cell.
void corridorScene(Stage& stage)
{
    GameContext& world = *stage.world;
    const int32_t column = world.playerX >> 15;
    const int32_t row = world.playerZ >> 15;
    for (int32_t r = row - 30; r <= row; ++r)
        for (int32_t k = column - 1; k <= column + 1; ++k) {
            const int32_t x0 = k * kOne, x1 = (k + 1) * kOne, z0 = r * kOne, z1 = (r + 1) * kOne;
            stage.frame.setTexture(&world.bitmaps[13]);
            world.drawQuad(at(x0, kOne, z0), at(x1, kOne, z0), at(x1, kOne, z1), at(x0, kOne, z1), 0, false);
            stage.frame.setTexture(&world.bitmaps[5]);
            world.drawQuad(at(x0, 0xE000, z1), at(x1, 0xE000, z1), at(x1, 0xE000, z0), at(x0, 0xE000, z0), 0, false);
        }
}

// Five see-through panels one behind the other.
void panelScene(Stage& stage)
{
    GameContext& world = *stage.world;
    stage.frame.setTexture(&world.bitmaps[12]);
    for (int32_t i = 0; i < 5; ++i) {
        const int32_t z = world.playerZ - kOne / 2 - i * kOne / 4;
        const int32_t half = kOne * (6 + 3 * i) / 10;
        world.drawQuad(at(world.playerX - half, world.eyeHeight + half / 2, z),
                       at(world.playerX + half, world.eyeHeight + half / 2, z),
                       at(world.playerX + half, world.eyeHeight - half / 2, z),
                       at(world.playerX - half, world.eyeHeight - half / 2, z), 0x10000000 + i, true);
    }
}

// Eight by four sprite rectangles over the view, nearest row last.
void spriteScene(Stage& stage)
{
    GameContext& world = *stage.world;
    qm::FrameBuffer& frame = stage.frame;
    const int32_t width = frame.viewWidth / 8, height = static_cast<int32_t>(frame.viewHeight) / 4;
    for (int32_t j = 0; j < 4; ++j)
        for (int32_t i = 0; i < 8; ++i) {
            const qm::AnimationSet& animation = world.spriteAnimations[(j * 8 + i) % qm::kFirstEffectRow];
            if (animation.empty())
                continue;
            frame.setTexture(&animation.frames[0]);
            const int32_t z = kOne * (4 - j);
            const ViewVertex topLeft { i * width * kOne, j * height * kOne, z, 0, 0, 20000 };
            const ViewVertex topRight { (i + 1) * width * kOne, 0, z, 0, 0, 0 };
            const ViewVertex bottomLeft { 0, (j + 1) * height * kOne, z, 0, 0, 0 };
            if ((i + j) % 2 == 0)
                frame.fillSprite(topLeft, topRight, bottomLeft, 0x30000000 + i);
            else
                frame.fillSpriteMirrored(topLeft, topRight, bottomLeft, 0x30000000 + i);
        }
}

// The hall as the dungeon's construction fills it: decoration j at
// (21.0 + 1.5 (j mod 6), 9.0 + 1.5 (j div 6)), creature j at
// (21.0 + 1.5 (j mod 6), 29.0 + 1.5 (j div 6)), the glowing decorations'
// lights; the eye at the hall's north end looking south along it, the sword
// ready. Taken down again at the end, for the other scenes.
class Hall {
public:
    explicit Hall(GameContext& world) : world(world)
    {
        int32_t lightCount = 0;
        for (int32_t j = 0; j < qm::kSpriteKindRows; ++j) {
            const qm::SpriteKind& kind = qm::spriteKindTable[j];
            const qm::AnimationSet& animation = world.spriteAnimations[kind.id];
            qm::Sprite& sprite = world.sprites[j];
            sprite = { 0xA8000 + (j % 6) * 0xC000, kOne, 0x48000 + (j / 6) * 0xC000, kind.id, 1,
                       static_cast<int32_t>(animation.width * 32768u / static_cast<uint32_t>(kind.scale)),
                       static_cast<int32_t>(animation.height * 32768u / static_cast<uint32_t>(kind.scale)), "" };
            if (lightCount < qm::kMaxLights && kind.light > 0 && j < qm::kFirstEffectRow)
                world.lights[lightCount++] = { sprite.x, sprite.y, sprite.z,
                                               static_cast<int32_t>(static_cast<uint32_t>(kind.light) * 32767u / 100u),
                                               0, 0, 0 };
        }
        for (int32_t j = 0; j < qm::kCreatureKindRows; ++j)
            world.creatures[j] = { 0xA8000 + (j % 6) * 0xC000, kOne, 0xE8000 + (j / 6) * 0xC000, j, 0, 2,
                                   static_cast<uint32_t>(5000 + j * 400), "" };
        world.playerX = 25 * kOne;
        world.playerZ = 7 * kOne + kOne / 2;
        world.setHeading(16384);
        world.weaponState = 1;
        world.clock = 0;
    }

    ~Hall()
    {
        for (qm::Sprite& sprite : world.sprites)
            sprite = {};
        for (qm::Creature& creature : world.creatures)
            creature = {};
        for (qm::Light& light : world.lights)
            light = {};
        world.weaponState = 0;
        world.playerX = 10 * kOne + kOne / 2;
        world.playerZ = 20 * kOne + kOne / 2;
        world.setHeading(0);
    }

    Hall(const Hall&) = delete;
    Hall& operator=(const Hall&) = delete;

private:
    GameContext& world;
};

// One frame of the hall as the 3D view draws its objects, 16 ms after the
// last: decorations 0 to 73, every creature present, every projectile in
// the air, the sword and the casting hands.
void hallScene(Stage& stage)
{
    GameContext& world = *stage.world;
    world.clock += 16;
    world.flickerLights();
    for (int32_t i = 0; i < qm::kFirstEffectRow; ++i)
        world.drawSpriteObject(i);
    for (int32_t i = 0; i < qm::kMaxCreatures; ++i)
        if (world.creatures[i].state != 0)
            world.drawCreature(i);
    for (int32_t i = 0; i < qm::kMaxProjectiles; ++i)
        if (world.projectiles[i].state != 0)
            world.drawProjectile(i);
    world.drawWeapon(stage.frame.scale());
    world.drawCastEffect(stage.frame.scale());
}

// Decorations and creatures with at least one pixel on the screen.
uint32_t billboardsShown(const qm::FrameBuffer& frame)
{
    std::set<int32_t> ids;
    for (uint32_t i = 0; i < frame.pixelCount; ++i)
        if (frame.idBuffer[i] >= 0x20000000)
            ids.insert(frame.idBuffer[i]);
    return static_cast<uint32_t>(ids.size());
}

uint32_t drawnPixels(const qm::FrameBuffer& frame)
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < frame.pixelCount; ++i)
        count += frame.depthBuffer[i] != 0 ? 1 : 0;
    return count;
}

void runScene(benchmark::State& state, void (*scene)(Stage&))
{
    Stage& stage = Stage::get();
    stage.useSize(state.range(0), state.range(1));
    using Clock = std::chrono::steady_clock;
    double clearSeconds = 0, drawSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        stage.startFrame();
        const Clock::time_point cleared = Clock::now();
        scene(stage);
        benchmark::ClobberMemory();
        const Clock::time_point drawn = Clock::now();
        const double seconds = std::chrono::duration<double>(drawn - cleared).count();
        state.SetIterationTime(seconds);
        clearSeconds += std::chrono::duration<double>(cleared - start).count();
        drawSeconds += seconds;
    }
    const double pixels = drawnPixels(stage.frame);
    const double frames = static_cast<double>(state.iterations());
    state.counters["pixels/s"] = benchmark::Counter(pixels * frames / drawSeconds);
    state.counters["x_memset"] = drawSeconds / clearSeconds;
    state.counters["fps"] = benchmark::Counter(frames / (clearSeconds + drawSeconds));
}

void renderSizes(benchmark::internal::Benchmark* bench)
{
    for (const auto& size : { std::array<int64_t, 2> { 320, 200 }, { 640, 400 }, { 960, 600 } })
        bench->Args({ size[0], size[1] });
    bench->UseManualTime()->Unit(benchmark::kMicrosecond);
}

void Wall(benchmark::State& state) { runScene(state, wallScene); }
void FloorAndCeiling(benchmark::State& state) { runScene(state, corridorScene); }
void SeeThroughPanels(benchmark::State& state) { runScene(state, panelScene); }
void Sprites(benchmark::State& state) { runScene(state, spriteScene); }
void HallFrame(benchmark::State& state)
{
    Stage& stage = Stage::get();
    Hall hall(*stage.world);
    runScene(state, hallScene);
    state.counters["billboards shown"] = billboardsShown(stage.frame);
}
BENCHMARK(Wall)->Apply(renderSizes);
BENCHMARK(FloorAndCeiling)->Apply(renderSizes);
BENCHMARK(SeeThroughPanels)->Apply(renderSizes);
BENCHMARK(Sprites)->Apply(renderSizes);
BENCHMARK(HallFrame)->Apply(renderSizes);

} // namespace

BENCHMARK_MAIN();
