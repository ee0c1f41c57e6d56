// ParticleBurst: a one-shot spray of small squares (or copies of a picture)
// computed on the CPU: hit sparks, card dust, reward confetti. Every particle
// leaves the burst's position in a direction within the spread, at a speed
// and scale drawn from their ranges, falls with gravity and fades out over
// its lifetime; when the last one has died the burst emits `finished` and
// frees itself. Particles live in the burst's own space, so they move,
// turn and scale with it. It runs on the scaled clock (_process), and the
// same seed gives the same burst.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Rng.h"
#include "engine/render/Texture.h"
#include "engine/scene/Signal.h"
#include "engine/ui/Node2D.h"

namespace cp {

class ParticleBurst : public Node2D {
public:
    ParticleBurst();
    explicit ParticleBurst(std::string name);

    // --- settings. Amount, timing, motion and gravity are read when the burst
    // starts (its first frame, or restart()); the look is read as it draws.
    int amount = 16;
    double lifetime = 1.0;                // seconds each particle lives
    double explosiveness = 1.0;           // 1: all leave at once; 0: evenly over one lifetime
    Vector2 direction{1, 0};              // mean direction of travel (any length)
    double spread = 45.0;                 // degrees either side of the direction
    double initial_velocity_min = 100.0;  // px per second
    double initial_velocity_max = 100.0;
    Vector2 gravity{0, 980};  // px per second squared
    double scale_amount_min = 1.0;
    double scale_amount_max = 1.0;
    float particle_size = 8.0f;  // side of a particle at scale 1, px
    Color color{1, 1, 1, 1};
    bool fade_out = true;  // opacity falls to 0 over each particle's life
    // With fade_mid_alpha of 0 or more the fall passes through that opacity
    // at the share fade_mid_at of the life (two straight pieces).
    float fade_mid_alpha = -1;
    double fade_mid_at = 0.4;
    TexturePtr texture;     // drawn in place of a square when set
    bool autostart = true;  // starts at the first frame after it becomes ready
    bool free_when_done = true;

    // Seeds the burst's own generator; call before it starts.
    void set_seed(uint64_t seed) { _rng.seed(seed); }
    // Starts a new burst from now with the current settings.
    void restart();
    bool is_emitting() const { return _running; }
    // Seconds of scaled time since the burst started.
    double get_elapsed() const { return _elapsed; }

    // A particle as it is at the current time.
    struct ParticleState {
        bool alive = false;  // spawned and not yet past its lifetime
        Vector2 position;    // local, centre of the particle
        Vector2 velocity;
        float size = 0;  // side in px (particle_size × scale)
        Color color;     // with the fade applied
    };
    int get_particle_count() const { return static_cast<int>(_particles.size()); }
    ParticleState get_particle(int index) const;
    int get_alive_count() const;

    Signal<> finished;

    void _ready() override;
    void _process(double delta) override;
    void _draw(DrawContext& ctx) override;

private:
    struct Particle {
        double spawn = 0;  // seconds after the start
        Vector2 velocity;  // initial
        float scale = 1;
    };
    void _spawn_all();
    double _end_time() const;
    void _finish();

    Rng _rng;
    std::vector<Particle> _particles;
    double _elapsed = 0;
    double _lifetime = 1.0;
    Vector2 _gravity;
    bool _running = false;
    bool _spawn_pending = false;
};

}  // namespace cp
