/*
 * Moves audio between files and interleaved float frames with libsndfile. readAudio loads the
 * whole file and keeps its format code, so writeAudio can write the result in the same encoding,
 * falling back to float WAV when that encoding cannot hold the data. Both report failure through a
 * boolean and a text message. Files are always closed before returning.
 */
#include "tools/orvfx/audio_file.h"

#include <sndfile.h>

namespace orvfx {

bool readAudio(const std::string& path, AudioData& out, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        // With a null handle, sf_strerror gives the error from the failed open.
        error = "cannot read audio file '" + path + "': " + sf_strerror(nullptr);
        return false;
    }
    // A header with no channels, no sample rate or a negative length would make the buffer size
    // below meaningless, so the file is refused.
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0) {
        sf_close(file);
        error = "unsupported audio file '" + path + "'";
        return false;
    }
    out.sampleRate = info.samplerate;
    out.channels = info.channels;
    out.format = info.format;
    // The buffer is zero-filled to frames times channels, the interleaved size the header
    // promises.
    out.frames.assign(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels), 0.0f);
    const sf_count_t got = sf_readf_float(file, out.frames.data(), info.frames);
    sf_close(file);
    // Shrinks to what was actually read, with a negative count taken as 0. For example, 900 of
    // 1000 stereo frames leaves 1800 floats.
    out.frames.resize(static_cast<size_t>(got < 0 ? 0 : got) * static_cast<size_t>(info.channels));
    return true;
}

bool writeAudio(const std::string& path, const AudioData& data, std::string& error) {
    SF_INFO info{};
    info.samplerate = data.sampleRate;
    info.channels = data.channels;
    info.format = data.format;
    // sf_format_check rejects combinations of rate, channels and format that libsndfile cannot
    // write.
    if (!sf_format_check(&info)) {
        // The input's encoding may not carry this many channels (or at all): fall back to float WAV.
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    }
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        error = "cannot write audio file '" + path + "': " + sf_strerror(nullptr);
        return false;
    }
    // Clipping makes samples beyond -1..1 clamp, instead of wrapping, when they are converted to
    // an integer encoding.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const sf_count_t wrote = sf_writef_float(file, data.frames.data(), data.frameCount());
    sf_close(file);
    // The file is already closed here, so a short write leaves a partial file on disk along with
    // the error.
    if (wrote != data.frameCount()) {
        error = "could not write all of '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace orvfx
