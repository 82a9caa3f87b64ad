// Checks screenshots: each NAME.png in DIR must be WIDTH x HEIGHT and show more than one colour. A
// name written NAME:N must also show at least N distinct colours in the middle of the picture (the
// middle half each way, where the level view draws around the player and the HUD leaves room).
// Usage: window_png_check DIR WIDTH HEIGHT NAME[:N]...
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s DIR WIDTH HEIGHT NAME...\n", argv[0]);
        return 2;
    }
    const unsigned width = static_cast<unsigned>(std::atoi(argv[2]));
    const unsigned height = static_cast<unsigned>(std::atoi(argv[3]));
    int failures = 0;
    for (int i = 4; i < argc; ++i) {
        std::string name = argv[i];
        int minColours = 0;
        if (const auto colon = name.find(':'); colon != std::string::npos) {
            minColours = std::atoi(name.c_str() + colon + 1);
            name.resize(colon);
        }
        const std::string path = std::string(argv[1]) + "/" + name + ".png";
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str())) {
            std::fprintf(stderr, "%s: cannot read: %s\n", path.c_str(), image.message);
            ++failures;
            continue;
        }
        image.format = PNG_FORMAT_RGBA;
        std::vector<png_uint_32> pixels(static_cast<std::size_t>(image.width) * image.height);
        if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
            std::fprintf(stderr, "%s: cannot decode: %s\n", path.c_str(), image.message);
            ++failures;
            continue;
        }
        if (image.width != width || image.height != height) {
            std::fprintf(stderr, "%s: %ux%u, expected %ux%u\n", path.c_str(), image.width, image.height,
                         width, height);
            ++failures;
            continue;
        }
        bool varied = false;
        for (png_uint_32 p : pixels) varied = varied || p != pixels[0];
        if (!varied) {
            std::fprintf(stderr, "%s: blank (one colour)\n", path.c_str());
            ++failures;
            continue;
        }
        std::unordered_set<png_uint_32> colours;
        for (unsigned y = height / 4; y < height * 3 / 4; ++y)
            for (unsigned x = width / 4; x < width * 3 / 4; ++x) colours.insert(pixels[y * width + x]);
        if (static_cast<int>(colours.size()) < minColours) {
            std::fprintf(stderr, "%s: %zu colours in the middle, expected at least %d\n", path.c_str(),
                         colours.size(), minColours);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
