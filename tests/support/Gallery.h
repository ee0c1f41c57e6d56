// The screen gallery: every screenshot a test writes goes into one folder of
// the build tree (CARDPET_SCREENSHOT_DIR), each PNG with a small sidecar
// ("NAME.png.meta": the screen, the state, the test that wrote it and, for a
// shot not at the canvas size, the view it shows), and index.html there
// lists them all, grouped by screen, after the tests ran.
#pragma once

#include <filesystem>
#include <string>

namespace cp::test {

// The gallery folder (created when missing).
std::filesystem::path screenshot_dir();

// Where a test writes the screenshot `name` ("deck_full.png") of `screen` in
// `state`; the sidecar is written at once, naming the running test. `view`
// names a shot that is not the canvas as it is ("default window of a ..."):
// the index shows it first in its screen's group, under that name.
std::string screenshot_path(const std::string& name, const std::string& screen, const std::string& state,
                            const std::string& view = "");

// Writes `dir`/index.html from the PNGs and sidecars in `dir`; false when it
// cannot be written. A PNG without a sidecar is listed under "(other)".
bool write_gallery_index(const std::filesystem::path& dir);

}  // namespace cp::test
