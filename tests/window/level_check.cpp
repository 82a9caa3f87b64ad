// Checks screenshots of the level and the menus against what a player must see and against
// committed references.
// Usage: window_level_check DIR REFERENCE_DIR NAME[,RULE...]...
// Each NAME.png of DIR must match REFERENCE_DIR/NAME.png within a tolerance (a changed look is a
// deliberate update: copy the new picture over the reference), and pass its rules:
//   edges              no black band along any side (the camera stays inside the level)
//   actor=R:G:B        the largest patch of that colour (the actor's body) is at least 28 px tall
//   at=X:Y:R:G:B       the pixel at X,Y has about that colour (an item, or a floor a cone must not reach)
//   near=X:Y:R:G:B:D   a pixel within D px of X,Y has about that colour (something that sways a little)
//   same=X:Y:X2:Y2     the two pixels have about the same colour (one floor under one cone and under
//                      several overlapping ones)
//   ring=X:Y:X2:Y2:R:G:B  every pixel on the outline of that rectangle has about that colour (an opaque
//                      panel, with nothing on it running over its edge)
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Picture {
    unsigned width = 0, height = 0;
    std::vector<png_byte> rgba;

    const png_byte* At(unsigned x, unsigned y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

bool Read(const std::string& path, Picture& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        std::fprintf(stderr, "%s: cannot read: %s\n", path.c_str(), image.message);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out.width = image.width;
    out.height = image.height;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "%s: cannot decode: %s\n", path.c_str(), image.message);
        return false;
    }
    return true;
}

std::vector<int> Numbers(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ':')) out.push_back(std::atoi(part.c_str()));
    return out;
}

bool Near(const png_byte* p, const int* rgb, int tolerance) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(static_cast<int>(p[c]) - rgb[c]) > tolerance) return false;
    return true;
}

// Mean channel difference and the share of pixels off by more than a quarter of the range.
std::string Compare(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) return "a different size from its reference";
    double total = 0;
    std::size_t off = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c]));
            total += d;
            worst = std::max(worst, d);
        }
        if (worst > 64) ++off;
    }
    const double pixels = static_cast<double>(a.rgba.size() / 4);
    const double mean = total / (pixels * 3), share = static_cast<double>(off) / pixels;
    if (mean <= 4 && share <= 0.03) return "";
    char why[160];
    std::snprintf(why, sizeof why,
                  "differs from its reference (mean %.1f per channel, %.1f%% of pixels far off)", mean,
                  share * 100);
    return why;
}

std::string BlackBand(const Picture& p) {
    auto dark = [&](unsigned x, unsigned y) {
        const png_byte* c = p.At(x, y);
        return c[0] < 16 && c[1] < 16 && c[2] < 16;
    };
    for (unsigned inset = 0; inset < 4; ++inset) {
        std::size_t left = 0, right = 0, top = 0, bottom = 0;
        for (unsigned y = 0; y < p.height; ++y) {
            left += dark(inset, y);
            right += dark(p.width - 1 - inset, y);
        }
        for (unsigned x = 0; x < p.width; ++x) {
            top += dark(x, inset);
            bottom += dark(x, p.height - 1 - inset);
        }
        if (left * 2 > p.height || right * 2 > p.height || top * 2 > p.width || bottom * 2 > p.width)
            return "a black band along an edge";
    }
    return "";
}

// Close enough to tell a body's colour from the HUD's buttons of a similar hue, and a floor from the
// same floor under a cone.
constexpr int kPatchTolerance = 24;

// Height of the bounding box of the largest 4-connected patch near the colour.
unsigned TallestPatch(const Picture& p, const int* rgb) {
    std::vector<char> seen(static_cast<std::size_t>(p.width) * p.height, 0);
    std::vector<std::size_t> stack;
    std::size_t bestSize = 0;
    unsigned bestHeight = 0;
    for (std::size_t start = 0; start < seen.size(); ++start) {
        if (seen[start] || !Near(&p.rgba[start * 4], rgb, kPatchTolerance)) continue;
        std::size_t size = 0;
        unsigned top = p.height, bottom = 0;
        stack.assign(1, start);
        seen[start] = 1;
        while (!stack.empty()) {
            const std::size_t i = stack.back();
            stack.pop_back();
            ++size;
            const unsigned x = static_cast<unsigned>(i % p.width), y = static_cast<unsigned>(i / p.width);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            auto visit = [&](std::size_t j) {
                if (!seen[j] && Near(&p.rgba[j * 4], rgb, kPatchTolerance)) {
                    seen[j] = 1;
                    stack.push_back(j);
                }
            };
            if (x > 0) visit(i - 1);
            if (x + 1 < p.width) visit(i + 1);
            if (y > 0) visit(i - p.width);
            if (y + 1 < p.height) visit(i + p.width);
        }
        if (size > bestSize) {
            bestSize = size;
            bestHeight = bottom - top + 1;
        }
    }
    return bestHeight;
}

std::string Rule(const Picture& p, const std::string& rule) {
    const auto eq = rule.find('=');
    const std::string kind = rule.substr(0, eq);
    const std::vector<int> n = eq == std::string::npos ? std::vector<int>{} : Numbers(rule.substr(eq + 1));
    if (kind == "edges") return BlackBand(p);
    if (kind == "actor" && n.size() == 3) {
        const unsigned tall = TallestPatch(p, n.data());
        return tall >= 28 ? "" : "the actor is " + std::to_string(tall) + " px tall, not at least 28";
    }
    auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && static_cast<unsigned>(x) < p.width && static_cast<unsigned>(y) < p.height;
    };
    auto at = [&](int x, int y) { return p.At(static_cast<unsigned>(x), static_cast<unsigned>(y)); };
    auto colour = [](const png_byte* c) {
        return std::to_string(c[0]) + ":" + std::to_string(c[1]) + ":" + std::to_string(c[2]);
    };
    if (kind == "at" && n.size() == 5) {
        if (!inside(n[0], n[1])) return rule + ": outside the picture";
        const png_byte* c = at(n[0], n[1]);
        if (Near(c, n.data() + 2, kPatchTolerance)) return "";
        return rule + ": found " + colour(c);
    }
    if (kind == "same" && n.size() == 4) {
        if (!inside(n[0], n[1]) || !inside(n[2], n[3])) return rule + ": outside the picture";
        const png_byte *a = at(n[0], n[1]), *b = at(n[2], n[3]);
        const int rgb[3] = {a[0], a[1], a[2]};
        if (Near(b, rgb, kPatchTolerance)) return "";
        return rule + ": found " + colour(a) + " and " + colour(b);
    }
    if (kind == "near" && n.size() == 6) {
        const int d = n[5];
        for (int y = std::max(0, n[1] - d); y <= n[1] + d && y < static_cast<int>(p.height); ++y)
            for (int x = std::max(0, n[0] - d); x <= n[0] + d && x < static_cast<int>(p.width); ++x)
                if (Near(p.At(static_cast<unsigned>(x), static_cast<unsigned>(y)), n.data() + 2,
                         kPatchTolerance))
                    return "";
        return rule + ": no pixel of that colour there";
    }
    if (kind == "ring" && n.size() == 7) {
        if (!inside(n[0], n[1]) || !inside(n[2], n[3]) || n[0] > n[2] || n[1] > n[3])
            return rule + ": outside the picture";
        auto off = [&](int x, int y) {
            const png_byte* c = at(x, y);
            if (Near(c, n.data() + 4, kPatchTolerance)) return std::string();
            return rule + ": found " + colour(c) + " at " + std::to_string(x) + "," + std::to_string(y);
        };
        for (int x = n[0]; x <= n[2]; ++x)
            for (const int y : {n[1], n[3]})
                if (std::string why = off(x, y); !why.empty()) return why;
        for (int y = n[1]; y <= n[3]; ++y)
            for (const int x : {n[0], n[2]})
                if (std::string why = off(x, y); !why.empty()) return why;
        return "";
    }
    return "unknown rule " + rule;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s DIR REFERENCE_DIR NAME[,RULE...]...\n", argv[0]);
        return 2;
    }
    int failures = 0;
    for (int i = 3; i < argc; ++i) {
        std::stringstream spec(argv[i]);
        std::string name;
        std::getline(spec, name, ',');
        const std::string shot = std::string(argv[1]) + "/" + name + ".png";
        const std::string reference = std::string(argv[2]) + "/" + name + ".png";
        Picture picture, expected;
        if (!Read(shot, picture)) {
            ++failures;
            continue;
        }
        std::vector<std::string> faults;
        if (!Read(reference, expected))
            faults.push_back("has no reference");
        else if (std::string why = Compare(picture, expected); !why.empty())
            faults.push_back(why);
        for (std::string rule; std::getline(spec, rule, ',');)
            if (std::string why = Rule(picture, rule); !why.empty()) faults.push_back(why);
        for (const std::string& fault : faults) std::fprintf(stderr, "%s: %s\n", shot.c_str(), fault.c_str());
        if (!faults.empty()) {
            std::fprintf(stderr, "  (if the new look is meant: cp %s %s)\n", shot.c_str(), reference.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
