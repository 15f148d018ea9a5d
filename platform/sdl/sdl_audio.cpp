// SDL audio in callback mode: mono 32-bit float at the synthesis rate (SDL converts to what
// the hardware takes). The callback only mixes into SDL's buffer: no allocation, no logging.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <string>

#include "platform/audio/audio_device.h"
#include "platform/audio/sound_effect.h"
#include "platform/core/log.h"

namespace platform {
namespace {

constexpr Uint16 kBufferFrames = 1024;  // about 23 ms at 44.1 kHz

void Pull(void* userdata, Uint8* stream, int bytes) {
    static_cast<AudioDevice*>(userdata)->Mix(reinterpret_cast<float*>(stream),
                                             bytes / static_cast<int>(sizeof(float)));
}

// ALSA prints lines of its own on stderr when it finds no sound card, while the game reports a
// missing device in its one line: its error handler is made silent before SDL opens it. The
// library stays loaded, so SDL's own load of it finds the same handler.
void IgnoreAlsa(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (alsa == nullptr)
        return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&IgnoreAlsa);
}

std::unique_ptr<SdlAudio> Silent(const std::string& reason) {
    Log::Warning("Audio: " + reason + "; the game plays on without sound");
    return nullptr;
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(AudioDevice& device) {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return Silent(std::string("no audio driver (") + SDL_GetError() + ")");
    SDL_AudioSpec want{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kBufferFrames;
    want.callback = Pull;
    want.userdata = &device;
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (id == 0) {
        const std::string reason = std::string("no audio device (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Silent(reason);
    }
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<SdlAudio>(new SdlAudio(id));
}

SdlAudio::~SdlAudio() {
    SDL_CloseAudioDevice(deviceId_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform
