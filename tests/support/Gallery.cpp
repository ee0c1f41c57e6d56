/*
 * Keeps a text sidecar beside each screenshot and turns a folder of such pairs into one HTML page.
 * While a test runs, screenshot_path writes the sidecar and hands back the path for the picture;
 * later write_gallery_index reads the folder again through collect and read_meta. The two halves
 * share nothing but the key=value lines on disk, so a key must change on both sides at once. The
 * page is built from the PNGs found, so a sidecar without its picture adds no entry.
 */
#include "support/Gallery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <utility>
#include <vector>

#ifndef CARDPET_SCREENSHOT_DIR
// Being relative, this fallback lands under the directory the program runs in.
#define CARDPET_SCREENSHOT_DIR "screenshots"
#endif

namespace cp::test {

namespace {

// Added after the whole file name: "deck.png" gets "deck.png.meta", whose extension is ".meta", so
// collect passes over it.
constexpr const char* META_SUFFIX = ".meta";

// A sidecar holds one field per line, so a line break inside a value would cut it short and could
// start another field: "a\nview=b" must become "a view=b".
std::string one_line(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    std::replace(s.begin(), s.end(), '\r', ' ');
    return s;
}

// Double quotes are escaped because file names go into double-quoted attributes. Single quotes are
// left alone, so the page must not use them around a value.
std::string html_escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Empty when no test is running; the index then leaves the test out.
std::string running_test() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string();
}

// collect fills this by position, and all four fields are strings, so a changed order would still
// compile.
struct Shot {
    std::string file, state, test, view;
};

// Splits at the first '=', so "state=a=b" gives "a=b" for state. Lines without '=' are skipped,
// and a file that cannot be opened gives an empty map.
std::map<std::string, std::string> read_meta(const std::filesystem::path& file) {
    std::map<std::string, std::string> fields;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto eq = line.find('=');
        if (eq != std::string::npos) fields[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return fields;
}

// Screen name to its shots, both in name order.
std::map<std::string, std::vector<Shot>> collect(const std::filesystem::path& dir) {
    std::map<std::string, std::vector<Shot>> by_screen;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".png") continue;
        auto meta = read_meta(entry.path().string() + META_SUFFIX);
        std::string screen = meta.count("screen") ? meta["screen"] : "(other)";
        by_screen[screen].push_back({entry.path().filename().string(), meta["state"], meta["test"], meta["view"]});
    }
    // Shots of a named view first, so the window a player sees leads each screen.
    for (auto& [screen, shots] : by_screen)
        std::sort(shots.begin(), shots.end(), [](const Shot& a, const Shot& b) {
            // false sorts before true, so "z.png" with a view comes before "a.png" without one;
            // file names decide the rest.
            return std::pair(a.view.empty(), a.file) < std::pair(b.view.empty(), b.file);
        });
    return by_screen;
}

}  // namespace

std::filesystem::path screenshot_dir() {
    std::filesystem::path dir = CARDPET_SCREENSHOT_DIR;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

std::string screenshot_path(const std::string& name, const std::string& screen, const std::string& state,
                            const std::string& view) {
    // Only the file name counts, so a name can never write outside the gallery.
    std::filesystem::path file = screenshot_dir() / std::filesystem::path(name).filename();
    // Truncating lets a repeated run replace the old fields; shots with the same file name share
    // one sidecar.
    std::ofstream meta(file.string() + META_SUFFIX, std::ios::trunc);
    meta << "screen=" << one_line(screen) << "\nstate=" << one_line(state) << "\ntest=" << one_line(running_test())
         << "\n";
    if (!view.empty()) meta << "view=" << one_line(view) << "\n";
    return file.string();
}

bool write_gallery_index(const std::filesystem::path& dir) {
    // A run of only some tests may have written no screenshot, so no folder yet.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    auto by_screen = collect(dir);
    std::ofstream out(dir / "index.html", std::ios::trunc);
    out << "<!DOCTYPE html>\n<html lang=\"zh\"><head><meta charset=\"utf-8\"><title>cardpet screen gallery</title>\n"
           "<style>body{font-family:sans-serif;background:#f4f1ea;color:#212c5a;margin:24px}"
           "figure{display:inline-block;margin:8px;vertical-align:top;width:484px}"
           "img{width:480px;border:2px solid #212c5a;background:#fff}figcaption{font-size:14px}"
           "small{color:#666}</style></head><body>\n<h1>cardpet screen gallery</h1>\n";
    if (by_screen.empty()) out << "<p>No screenshots yet.</p>\n";
    for (const auto& [screen, shots] : by_screen) {
        out << "<h2>" << html_escape(screen) << "</h2>\n";
        for (const Shot& s : shots) {
            std::string file = html_escape(s.file);
            // The bare file name works as a link because index.html lies in the same folder as the
            // pictures.
            out << "<figure><a href=\"" << file << "\"><img src=\"" << file << "\" alt=\"" << file
                << "\"></a><figcaption>";
            if (!s.view.empty()) out << "<b>" << html_escape(s.view) << "</b><br>";
            out << html_escape(s.state) << "<br><small>" << file;
            if (!s.test.empty()) out << " · " << html_escape(s.test);
            out << "</small></figcaption></figure>\n";
        }
    }
    out << "</body></html>\n";
    // A failed open or write leaves the stream in a failed state, so this one check also covers
    // the steps before it.
    return bool(out);
}

}  // namespace cp::test
