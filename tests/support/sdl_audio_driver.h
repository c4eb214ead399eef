// SDL's audio subsystem with a chosen driver for the life of the object (the
// disk driver writes to deviceFile); the environment is put back after.
#pragma once
#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace orvane_test {

class SdlAudioDriver
{
public:
    SdlAudioDriver(const char *driver, const std::string &deviceFile)
        : oldDriver_(Get("SDL_AUDIODRIVER")), oldFile_(Get("SDL_DISKAUDIOFILE"))
    {
        setenv("SDL_AUDIODRIVER", driver, 1);
        setenv("SDL_DISKAUDIOFILE", deviceFile.c_str(), 1);
        started_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    ~SdlAudioDriver()
    {
        if (started_)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Put("SDL_AUDIODRIVER", oldDriver_);
        Put("SDL_DISKAUDIOFILE", oldFile_);
    }
    SdlAudioDriver(const SdlAudioDriver &) = delete;
    SdlAudioDriver &operator=(const SdlAudioDriver &) = delete;
    bool started() const { return started_; }

private:
    static std::optional<std::string> Get(const char *name)
    {
        const char *value = getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Put(const char *name, const std::optional<std::string> &value)
    {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    std::optional<std::string> oldDriver_, oldFile_;
    bool started_;
};

}   // namespace orvane_test
