#pragma once
// Test fixtures for the media tests: small images encoded in the test (libpng simplified write,
// TurboJPEG compress), WAV files, a temporary content folder, and a runtime with media installed.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/media/ImageDecoder.h"
#include "support/TempDir.h"

namespace media_test {

// A width × height RGBA image whose pixel (x, y from the top) is a colour derived from x and y.
std::vector<std::uint8_t> Pattern(int width, int height);
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);
std::vector<std::uint8_t> EncodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgba);
// A PNG whose header claims width × height (checksum fixed up) over a 1 × 1 image's data.
std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height);
// A JPEG whose frame header claims width × height over a small image's data.
std::vector<std::uint8_t> JpegClaiming(std::uint16_t width, std::uint16_t height);

// A PCM WAV file: `seconds` of 16-bit mono silence at `rate` Hz, with a LIST chunk before the data.
std::vector<std::uint8_t> Wav(double seconds, std::uint32_t rate = 8000);
void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

using testsupport::TempDir;

}  // namespace media_test
