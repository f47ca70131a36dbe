// Audio files for offline rendering, read and written with libsndfile.
#pragma once

#include <string>
#include <vector>

namespace orvfx {

struct AudioData {
    int sampleRate = 44100;
    int channels = 0;
    int format = 0;                // the file's major type and subtype, reused for the output
    std::vector<float> frames;     // interleaved
    long frameCount() const { return channels ? static_cast<long>(frames.size()) / channels : 0; }
};

// Reads a whole file; answers false with `error` set when it cannot.
bool readAudio(const std::string& path, AudioData& out, std::string& error);

// Writes interleaved frames in the given format; answers false with `error` set when it cannot.
bool writeAudio(const std::string& path, const AudioData& data, std::string& error);

}  // namespace orvfx
