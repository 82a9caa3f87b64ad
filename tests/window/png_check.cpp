// Checks screenshots: each NAME.png in DIR must be WIDTH x HEIGHT and show more than one colour.
// Usage: window_png_check DIR WIDTH HEIGHT NAME...
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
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
        const std::string path = std::string(argv[1]) + "/" + argv[i] + ".png";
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
        }
    }
    return failures == 0 ? 0 : 1;
}
