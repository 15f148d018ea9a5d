// The recording audio back end: keeps every play that reached the audio device (which sound,
// when, on which bus, heard or not) and measures the samples the headless clock mixed, for
// tests and headless runs to read. Fed on the main thread; plays nothing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_device.h"

namespace platform {

struct RecordedPlay {
    std::string name;
    AudioBus bus;
    double time;
    float pitch;
    bool looped;
    bool accepted;
    bool audible;
};

class RecordingAudioOutput final : public AudioOutput {
public:
    void Played(const AudioPlayback& p) override {
        plays_.push_back(RecordedPlay{std::string(p.name), p.bus, p.time, p.pitch, p.looped,
                                      p.accepted, p.audible});
    }
    void Wrote(const float* samples, int frames) override {
        for (int i = 0; i < frames; ++i) peak_ = std::max(peak_, std::fabs(samples[i]));
        frames_ += static_cast<std::size_t>(frames);
    }

    const std::vector<RecordedPlay>& Plays() const { return plays_; }
    // Plays of the sound named `name`, heard or not.
    std::size_t Count(std::string_view name) const {
        return static_cast<std::size_t>(
            std::count_if(plays_.begin(), plays_.end(),
                          [name](const RecordedPlay& p) { return p.name == name; }));
    }
    // The loudest sample mixed since the last Clear, and how many samples that was.
    float Peak() const { return peak_; }
    std::size_t FramesWritten() const { return frames_; }
    void Clear() {
        plays_.clear();
        peak_ = 0;
        frames_ = 0;
    }

private:
    std::vector<RecordedPlay> plays_;
    float peak_ = 0;
    std::size_t frames_ = 0;
};

}  // namespace platform
