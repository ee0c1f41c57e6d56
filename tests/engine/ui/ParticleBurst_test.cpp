/*
 * Runs particle bursts inside a scene tree with hand-picked frame lengths and compares what they
 * report with values worked out on paper. Most tests set a burst's public fields, call restart()
 * and step the tree; the ones that skip restart() rely on the burst starting by itself once it is
 * in the tree. Results are read back through get_particle and get_alive_count, through the
 * finished signal, or as pixels of a headless renderer. NodeRef tells whether a burst has freed
 * itself, since the raw pointer must not be used after that.
 */
#include "engine/ui/ParticleBurst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/render/PixelTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneTree.h"

namespace cp {
namespace {

// Quarter-second frames keep the expected values exact in binary.
constexpr double Q = 0.25;

class ParticleBurstTest : public ::testing::Test {
protected:
    // The seed is set before the node joins the tree, because joining already starts a burst. The
    // tree takes ownership; the returned pointer is only borrowed.
    ParticleBurst* add_burst(uint64_t seed = 1) {
        auto b = std::make_unique<ParticleBurst>();
        b->set_seed(seed);
        return tree.get_root()->add_child(std::move(b));
    }
    SceneTree tree;
};

TEST_F(ParticleBurstTest, MotionFollowsSpeedAndGravityWhateverTheFrameSteps) {
    auto setup = [](ParticleBurst* b) {
        b->amount = 1;
        // Zero spread and equal speed limits leave nothing to chance, so the path can be computed
        // exactly.
        b->spread = 0;
        b->direction = {3, 0};  // only the direction counts, not the length
        b->initial_velocity_min = b->initial_velocity_max = 200;
        b->gravity = {0, 100};
        b->lifetime = 2;
    };
    ParticleBurst* coarse = add_burst();
    setup(coarse);
    coarse->restart();
    for (int i = 0; i < 4; ++i) tree.frame(Q);
    ParticleBurst::ParticleState s = coarse->get_particle(0);
    EXPECT_TRUE(s.alive);
    // After 1 s, x = 200 * 1 and y = 100 * 1² / 2 = 50. Adding speed to position frame by frame
    // would miss this: four quarter-second steps that update the speed first give y = 62.5.
    EXPECT_EQ(s.position, Vector2(200, 50));
    EXPECT_EQ(s.velocity, Vector2(200, 100));

    // A tree of its own lets this burst run through a different series of frames without moving
    // the coarse one on.
    SceneTree fine_tree;
    auto* fine = fine_tree.get_root()->make_child<ParticleBurst>();
    setup(fine);
    fine->restart();
    fine_tree.advance(1.0);
    EXPECT_NEAR(fine->get_particle(0).position.x, 200, 0.01);
    EXPECT_NEAR(fine->get_particle(0).position.y, 50, 0.01);
}

TEST_F(ParticleBurstTest, SameSeedSameBurstAndEveryDrawStaysInItsRange) {
    auto setup = [](ParticleBurst* b) {
        b->amount = 60;
        b->direction = {0, -1};
        b->spread = 30;
        b->initial_velocity_min = 50;
        b->initial_velocity_max = 150;
        b->scale_amount_min = 0.5;
        b->scale_amount_max = 2;
        b->particle_size = 8;
        b->gravity = {0, 0};
        b->restart();
    };
    ParticleBurst* a = add_burst(7);
    ParticleBurst* b = add_burst(7);
    ParticleBurst* other = add_burst(8);
    setup(a);
    setup(b);
    setup(other);
    int differs = 0;
    for (int i = 0; i < a->get_particle_count(); ++i) {
        // No frame has run since restart(), so these are the launch values.
        auto pa = a->get_particle(i), pb = b->get_particle(i), po = other->get_particle(i);
        EXPECT_EQ(pa.velocity, pb.velocity);
        EXPECT_EQ(pa.size, pb.size);
        differs += !(pa.velocity == po.velocity);
        double speed = std::hypot(pa.velocity.x, pa.velocity.y);
        // Measures the angle from straight up, with y growing downwards: (0, -1) gives 0 degrees
        // and (1, -1) gives 45. The absolute value folds left and right together, so the spread of
        // 30 is a limit to each side.
        double off_up = std::abs(std::atan2(pa.velocity.x, -pa.velocity.y)) * 180 / std::numbers::pi;
        EXPECT_GE(speed, 50 - 1e-3);
        EXPECT_LE(speed, 150 + 1e-3);
        EXPECT_LE(off_up, 30 + 1e-3);
        // The size is particle_size times the drawn scale: 8 * 0.5 = 4 up to 8 * 2 = 16.
        EXPECT_GE(pa.size, 4.0f);
        EXPECT_LE(pa.size, 16.0f);
    }
    EXPECT_GT(differs, 50);
}

TEST_F(ParticleBurstTest, ExplosivenessSpreadsTheLaunchesOverOneLifetime) {
    struct Row {
        double explosiveness;
        int alive_after_first_frame;  // 4 particles, lifetime 1 s, 0.25 s frames
        double done_after;
    };
    // The expected values follow from launching particle i at i / 4 * (1 - explosiveness) of the
    // lifetime. At 0.5 the launches come at 0, 0.125, 0.25 and 0.375 s, so three are alive at 0.25
    // s (a launch due exactly then counts) and the last one ends at 1.375 s.
    const Row rows[] = {{1.0, 4, 1.0}, {0.5, 3, 1.375}, {0.0, 2, 1.75}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.explosiveness);
        SceneTree t;
        auto* b = t.get_root()->make_child<ParticleBurst>();
        // These fields are set after the burst has started and restart() is not called, so the
        // table also requires that changes made before the first frame still take effect.
        b->amount = 4;
        b->lifetime = 1;
        b->explosiveness = row.explosiveness;
        NodeRef<ParticleBurst> ref(b);
        ASSERT_TRUE(b->is_emitting());  // autostart on ready
        t.frame(Q);
        EXPECT_EQ(b->get_alive_count(), row.alive_after_first_frame);
        // Steps of 1/64 s land exactly on every end time of the table.
        double elapsed = Q;
        // The loop ends when the burst frees itself; the 3 s limit stops it if that does not
        // happen.
        while (ref && elapsed < 3) {
            t.frame(1.0 / 64);
            elapsed += 1.0 / 64;
        }
        EXPECT_FALSE(ref);
        EXPECT_DOUBLE_EQ(elapsed, row.done_after);
    }
}

TEST_F(ParticleBurstTest, FadesOutOverEachParticlesLife) {
    ParticleBurst* b = add_burst();
    b->amount = 1;
    b->lifetime = 1;
    b->color = {1, 0.5f, 0, 0.8f};
    b->restart();
    tree.frame(Q);
    tree.frame(Q);
    // Half of the life is over, so the alpha is 0.8 * 0.5 = 0.4, while the other channels keep
    // their value.
    EXPECT_FLOAT_EQ(b->get_particle(0).color.a, 0.4f);
    EXPECT_FLOAT_EQ(b->get_particle(0).color.g, 0.5f);
    b->fade_out = false;
    // No frame runs after the switch, so the colour has to be worked out when it is read, not
    // stored by the last frame.
    EXPECT_FLOAT_EQ(b->get_particle(0).color.a, 0.8f);
}

TEST_F(ParticleBurstTest, FadesThroughAMiddlePointWhenGivenOne) {
    ParticleBurst* b = add_burst();
    b->amount = 1;
    b->lifetime = 1;
    b->fade_mid_alpha = 0.8f;
    b->fade_mid_at = 0.4;
    b->restart();
    struct Row {
        double at;
        float alpha;
    };
    double now = 0;
    // Alpha runs in two straight lines, from 1 at the start to 0.8 at 0.4 of the life, then to 0
    // at its end. At 0.7 half of the second part is left, giving 0.4; at 0.9 a sixth is left,
    // giving 0.8 / 6 = 0.1333.
    for (Row r : {Row{0.2, 0.9f}, Row{0.4, 0.8f}, Row{0.7, 0.4f}, Row{0.9, 0.1333f}}) {
        tree.frame(r.at - now);
        now = r.at;
        EXPECT_NEAR(b->get_particle(0).color.a, r.alpha, 0.001) << r.at;
    }
}

TEST_F(ParticleBurstTest, FinishesOnceAndFreesItselfOnTheScaledClock) {
    tree.time_scale = 2.0;
    ParticleBurst* b = add_burst();
    b->lifetime = 1;
    int finished = 0;
    b->finished.connect([&] { ++finished; });
    NodeRef<ParticleBurst> ref(b);
    tree.frame(Q);
    EXPECT_TRUE(ref);
    tree.frame(Q);  // 0.5 s of real time is 1 s of game time at double speed
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(ref);

    ParticleBurst* kept = add_burst();
    kept->free_when_done = false;
    kept->amount = 0;  // an empty burst is done at its first frame
    int kept_finished = 0;
    kept->finished.connect([&] { ++kept_finished; });
    NodeRef<ParticleBurst> kept_ref(kept);
    // The frames after the first check that finished is not emitted again while the node stays in
    // the tree.
    for (int i = 0; i < 3; ++i) tree.frame(Q);
    EXPECT_TRUE(kept_ref);
    EXPECT_EQ(kept_finished, 1);
    EXPECT_FALSE(kept->is_emitting());
}

TEST_F(ParticleBurstTest, DrawsLiveParticlesFadedAtTheirPlaceWithOrWithoutAPicture) {
    auto r = Renderer::create_headless(200, 100);
    ASSERT_NE(r, nullptr);
    auto still = [](ParticleBurst* b, Vector2 at) {
        b->set_position(at);
        b->amount = 1;
        b->lifetime = 1;
        // Without speed or gravity the particle stays at the node's position, so the pixels to
        // read are known beforehand.
        b->initial_velocity_min = b->initial_velocity_max = 0;
        b->gravity = {0, 0};
        b->particle_size = 20;
        b->restart();
    };
    ParticleBurst* square = add_burst();
    square->color = {1, 0, 0, 1};
    still(square, {50, 50});
    ParticleBurst* pictured = add_burst();
    pictured->texture = PixelTexture::make(2, 2, [](int, int, int, int) { return Color(0, 1, 0, 1); });
    still(pictured, {150, 50});
    tree.frame(Q);
    tree.frame(Q);
    r->begin_frame(Color(0, 0, 0, 1));
    r->draw_tree(tree);
    // The third pixel is 25 px below the red centre, well past the 10 px half size, and must show
    // the background.
    Color red = r->read_pixel(50, 50), green = r->read_pixel(150, 50), outside = r->read_pixel(50, 75);
    // Over the black background, half alpha turns a full channel into 0.5.
    EXPECT_NEAR(red.r, 0.5f, 0.02f);  // half-way through its life: half faded
    EXPECT_NEAR(green.g, 0.5f, 0.02f);
    EXPECT_NEAR(outside.r, 0.0f, 0.02f);
}

}  // namespace
}  // namespace cp
