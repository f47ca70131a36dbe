// Writes the demo's test signal: a stereo WAV of plucked tones, a chord, a noise
// burst and a rising sweep, so every effect has something audible to work on.
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orv_demo_signal OUT.wav\n");
        return 2;
    }
    const int rate = 44100;
    const int frames = rate * 6;
    const double pi = 3.14159265358979323846;
    std::vector<float> data(static_cast<size_t>(frames) * 2);
    std::uint32_t noise = 1;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        double left = 0.0, right = 0.0;
        if (t < 2.0) {
            // Four plucked notes, half a second each.
            const double freqs[] = {220.0, 277.18, 329.63, 440.0};
            const int note = static_cast<int>(t / 0.5);
            const double local = t - note * 0.5;
            const double v = std::sin(2 * pi * freqs[note] * local) * std::exp(-6.0 * local) * 0.5;
            left = v;
            right = v;
        } else if (t < 3.5) {
            const double local = t - 2.0;
            const double env = std::min(1.0, local * 20.0) * std::exp(-1.5 * local) * 0.25;
            left = env * (std::sin(2 * pi * 261.63 * t) + std::sin(2 * pi * 329.63 * t));
            right = env * (std::sin(2 * pi * 392.0 * t) + std::sin(2 * pi * 523.25 * t));
        } else if (t < 4.0) {
            noise = noise * 1664525u + 1013904223u;
            const double v = (static_cast<double>(noise >> 8) / 16777216.0 - 0.5) * 0.6 * (4.0 - t) * 2.0;
            left = v;
            right = -v;
        } else {
            // A sweep from 100 Hz to 5 kHz over two seconds.
            const double local = t - 4.0;
            const double phase = 2 * pi * 100.0 * (std::pow(50.0, local / 2.0) - 1.0) / (std::log(50.0) / 2.0);
            left = right = 0.3 * std::sin(phase);
        }
        data[2 * i] = static_cast<float>(left);
        data[2 * i + 1] = static_cast<float>(right);
    }
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(argv[1], SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "orv_demo_signal: cannot write %s\n", argv[1]);
        return 1;
    }
    sf_writef_float(file, data.data(), frames);
    sf_close(file);
    return 0;
}
