#include "engine/ui/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/DrawContext.h"

namespace cp {

namespace {

double degrees_to_radians(double deg) { return deg * std::numbers::pi / 180.0; }

// A range given the wrong way round still means the span between its ends.
double draw_in(Rng& rng, double a, double b) {
    if (a == b) return a;
    return rng.randf_range(std::min(a, b), std::max(a, b));
}

}  // namespace

ParticleBurst::ParticleBurst() : Node2D("ParticleBurst") {}

ParticleBurst::ParticleBurst(std::string name) : Node2D(std::move(name)) {}

// The particles are drawn at the first frame rather than here, so settings
// made right after adding the node (make_child, then fill in) still count.
void ParticleBurst::_ready() {
    if (!autostart) return;
    _particles.clear();
    _elapsed = 0;
    _running = true;
    _spawn_pending = true;
}

void ParticleBurst::restart() {
    _elapsed = 0;
    _lifetime = std::max(0.0, lifetime);
    _gravity = gravity;
    _spawn_all();
    _running = true;
    _spawn_pending = false;
    queue_redraw();
}

// Every particle is drawn up front, in index order, so a seed fixes the whole
// burst however the frames fall.
void ParticleBurst::_spawn_all() {
    _particles.clear();
    int n = std::max(0, amount);
    _particles.reserve(static_cast<size_t>(n));
    double base = (direction.x == 0 && direction.y == 0) ? 0.0 : std::atan2(direction.y, direction.x);
    double half = degrees_to_radians(std::abs(spread));
    double spacing = n > 0 ? _lifetime * (1.0 - std::clamp(explosiveness, 0.0, 1.0)) / n : 0.0;
    for (int i = 0; i < n; ++i) {
        Particle p;
        p.spawn = spacing * i;
        double angle = base + (half > 0 ? _rng.randf_range(-half, half) : 0.0);
        double speed = draw_in(_rng, initial_velocity_min, initial_velocity_max);
        p.velocity = Vector2(static_cast<float>(std::cos(angle) * speed), static_cast<float>(std::sin(angle) * speed));
        p.scale = static_cast<float>(draw_in(_rng, scale_amount_min, scale_amount_max));
        _particles.push_back(p);
    }
}

double ParticleBurst::_end_time() const { return _particles.empty() ? 0.0 : _particles.back().spawn + _lifetime; }

void ParticleBurst::_process(double delta) {
    if (!_running) return;
    if (_spawn_pending) restart();
    _elapsed += delta;
    queue_redraw();
    if (_elapsed >= _end_time()) _finish();
}

void ParticleBurst::_finish() {
    _running = false;
    NodeRef<ParticleBurst> self(this);
    finished.emit();
    if (self && free_when_done) queue_free();
}

// Positions follow the motion's closed form, so a burst looks the same at a
// given moment whatever frame steps led there.
ParticleBurst::ParticleState ParticleBurst::get_particle(int index) const {
    ParticleState s;
    if (index < 0 || index >= get_particle_count()) return s;
    const Particle& p = _particles[static_cast<size_t>(index)];
    double age = _elapsed - p.spawn;
    s.alive = _running && age >= 0 && age < _lifetime;
    double t = std::clamp(age, 0.0, _lifetime);
    float tf = static_cast<float>(t);
    s.position = p.velocity * tf + _gravity * (0.5f * tf * tf);
    s.velocity = p.velocity + _gravity * tf;
    s.size = particle_size * p.scale;
    s.color = color;
    if (fade_out && _lifetime > 0) {
        double f = t / _lifetime;
        double a = 1.0 - f;
        // Through a middle point: from 1 to fade_mid_alpha, then to 0.
        if (fade_mid_alpha >= 0 && fade_mid_at > 0 && fade_mid_at < 1)
            a = f < fade_mid_at ? 1.0 + (fade_mid_alpha - 1.0) * f / fade_mid_at
                                : fade_mid_alpha * (1.0 - f) / (1.0 - fade_mid_at);
        s.color.a *= static_cast<float>(a);
    }
    return s;
}

int ParticleBurst::get_alive_count() const {
    int n = 0;
    for (int i = 0; i < get_particle_count(); ++i) n += get_particle(i).alive ? 1 : 0;
    return n;
}

void ParticleBurst::_draw(DrawContext& ctx) {
    std::vector<DrawVertex> verts;
    std::vector<int> idx;
    for (int i = 0; i < get_particle_count(); ++i) {
        ParticleState s = get_particle(i);
        if (!s.alive || s.size <= 0 || s.color.a <= 0) continue;
        float h = s.size * 0.5f;
        int first = static_cast<int>(verts.size());
        verts.push_back({s.position + Vector2(-h, -h), s.color, {0, 0}});
        verts.push_back({s.position + Vector2(h, -h), s.color, {1, 0}});
        verts.push_back({s.position + Vector2(h, h), s.color, {1, 1}});
        verts.push_back({s.position + Vector2(-h, h), s.color, {0, 1}});
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(first + k);
    }
    if (!verts.empty()) ctx.draw_geometry(texture, verts, idx);
}

}  // namespace cp
