#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/data_file.h"
#include "platform/notices.h"
#include "platform/wav.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
using Bytes = std::shared_ptr<const std::vector<unsigned char>>;
using std::chrono::milliseconds;

// Cues are short: a few seconds of CD-quality sound fit with room to spare.
constexpr std::size_t cueFileCap = 4 * 1024 * 1024;
// The device's format, the same at every open, so that the cues decoded for
// the first device still play on the next.
constexpr int mixRate = 44100, mixChannels = 2, mixSamples = 1024;
// A cue that has not started by then is dropped: a late putt is worse than none.
constexpr milliseconds startLimit{300};
// The device is closed once nothing has played for this long, so that the
// server and the sink can idle; a cue within it starts at once.
constexpr milliseconds linger{2000};
// A device that mixes no buffer after its first ones (a suspended sink) is
// not playing: a cue waits for one. The first may take long on a sink that
// sleeps in long blocks.
constexpr milliseconds flowAfterOpen{15};
constexpr milliseconds firstFlowLimit{3000};
// Mixing stopped this long while the device is open: it went.
constexpr milliseconds stallLimit{1000};
constexpr milliseconds retryEvery{1000};
// How long the sound thread may be in the driver, or the start may take,
// before the player is told that the sound does not answer.
constexpr milliseconds answerLimit{1000};
// How long the game's end waits for the sound thread.
constexpr milliseconds closeLimit{700};

std::int64_t Nanoseconds(SteadyClock::duration d) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
}
std::int64_t Nanoseconds(SteadyClock::time_point t) {
    return Nanoseconds(t.time_since_epoch());
}

}  // namespace

// What the game and the sound thread share; the thread holds it for as long
// as it runs, which at a server that never answers is longer than the game.
struct SoundLink {
    enum class Phase { opening, playing, silent, ended };

    std::mutex lock;
    std::condition_variable wake;     // the sound thread's
    std::condition_variable settled;  // the game's, at its end and for tests

    // From the game.
    std::string cue;  // the cue asked last, not yet taken
    SteadyClock::time_point cueAt;
    bool cueWaiting = false;
    std::vector<std::pair<std::string, Bytes>> newCues;  // read, to be decoded
    bool removed = false;                                // SDL said a device went
    bool warm = false;                                   // the player is at the game
    bool ending = false;

    // From the sound thread.
    Phase phase = Phase::opening;
    bool inDriver = false;  // in a call that may wait on the server, since
    SteadyClock::time_point inDriverSince;
    std::vector<std::pair<std::string, std::string>> undecodable;  // name, why: for the game to say

    // Said once each, by whoever sees it first.
    bool toldSlow = false;  // the start is slow to open
    bool gone = false;      // the sound went, and is not back yet

    // From the mixing, on SDL's audio thread.
    std::atomic<std::int64_t> lastMix{0};  // when the last buffer was mixed (steady clock)
    std::atomic<bool> audible{false};      // the channel played in it
    std::string started;                   // the cue last started, under lock
};

namespace {

Mix_Chunk* DecodeWav(const std::vector<unsigned char>& bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
}

void OnMix(void* data, Uint8*, int) {
    auto* link = static_cast<SoundLink*>(data);
    link->lastMix.store(Nanoseconds(SteadyClock::now()));
    link->audible.store(Mix_Playing(0) != 0);
}

// alsa-lib writes every error it meets to standard error ("ALSA lib ...",
// eight lines where no card is found), whoever asked and whatever follows:
// the game says what it tried itself.
void AlsaQuiet(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
    // The library SDL loads for its ALSA driver, by the same name: one copy,
    // kept loaded, so the handler stays when SDL lets go of it.
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(AlsaQuiet);
}

// The sound thread: the device, opened at the start and again for the first
// cue after a quiet spell, reopened once a second after it went; the cues
// decoded for it, kept for every device after it.
class SoundThread {
  public:
    explicit SoundThread(std::shared_ptr<SoundLink> link) : link(std::move(link)) {}
    void run();

  private:
    // A call that may wait on the sound server, marked so that the game can
    // tell the player when it does not come back.
    class InDriver {
        SoundLink& link;

      public:
        explicit InDriver(SoundLink& link) : link(link) {
            std::lock_guard<std::mutex> hold(link.lock);
            link.inDriver = true;
            link.inDriverSince = SteadyClock::now();
        }
        ~InDriver() {
            std::lock_guard<std::mutex> hold(link.lock);
            link.inDriver = false;
        }
    };

    bool start(std::string& tried);
    bool openDevice(std::string& why);
    void closeDevice();
    void lose(const std::string& why);
    void back();
    void decode();
    void step();
    bool flowing(SteadyClock::time_point now) const;
    SteadyClock::time_point nextLook(SteadyClock::time_point now) const;
    void setPhase(SoundLink::Phase phase);
    void end();

    std::shared_ptr<SoundLink> link;
    bool subsystem = false;  // SDL's audio subsystem is up, started here
    bool open = false;       // the mixer and its device
    SteadyClock::time_point openedAt, lastCue;
    bool flowed = false;  // a buffer was mixed after the first ones since the open
    bool lost = false;    // the device went; tried again at nextTry
    SteadyClock::time_point nextTry;
    std::map<std::string, Mix_Chunk*> chunks;            // decoded cues; null: unusable
    std::vector<std::pair<std::string, Bytes>> waiting;  // read, to be decoded at an open
    Mix_Chunk* tone = nullptr;                           // for an unusable cue, made when needed
    std::string cue;                                     // asked, not yet started
    SteadyClock::time_point cueAt;
    bool cueWaiting = false;
    bool warm = false;  // a cue may follow soon: open now
};

// SDL's drivers in its own order, each tried as SDL tries them (up to the
// first that starts), so that the game can say what it tried; alsa-lib kept
// quiet first. A driver the player named is the only one tried.
bool SoundThread::start(std::string& tried) {
    std::vector<std::string> drivers;
    const char* asked = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    if (asked && *asked) {
        drivers.push_back(asked);
    } else {
        // The disk and dummy drivers are for tests: SDL never picks them itself.
        for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
            const std::string name = SDL_GetAudioDriver(i);
            if (name != "disk" && name != "dummy") drivers.push_back(name);
        }
    }
    for (const std::string& driver : drivers) {
        if (!asked || !*asked) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
        if (driver.find("alsa") != std::string::npos) QuietAlsa();
        std::string why;
        bool up;
        {
            InDriver mark(*link);
            up = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        }
        if (!up) why = SDL_GetError();
        if (up && openDevice(why)) {
            subsystem = true;
            return true;
        }
        tried += (tried.empty() ? "" : "; ") + driver + ": " + why;
        if (up) {
            // As SDL goes no further than the first driver that starts.
            InDriver mark(*link);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
    }
    if (drivers.empty()) tried = "SDL has no sound driver";
    return false;
}

bool SoundThread::openDevice(std::string& why) {
    {
        InDriver mark(*link);
        // The format asked is the one used: SDL converts, so the cues stay good.
        if (Mix_OpenAudioDevice(mixRate, AUDIO_S16SYS, mixChannels, mixSamples, nullptr, 0) != 0) {
            why = Mix_GetError();
            return false;
        }
    }
    Mix_AllocateChannels(1);  // one cue at a time
    link->lastMix.store(0);
    link->audible.store(false);
    Mix_SetPostMix(OnMix, link.get());
    open = true;
    openedAt = lastCue = SteadyClock::now();
    flowed = false;
    decode();
    return true;
}

void SoundThread::closeDevice() {
    if (!open) return;
    open = false;
    InDriver mark(*link);
    Mix_CloseAudio();
    Mix_SetPostMix(nullptr, nullptr);
    link->audible.store(false);
}

void SoundThread::decode() {
    for (auto& entry : waiting) {
        if (chunks.count(entry.first)) continue;
        Mix_Chunk* chunk = DecodeWav(*entry.second);
        if (!chunk) {
            std::lock_guard<std::mutex> hold(link->lock);
            link->undecodable.emplace_back(
                entry.first, std::string("not a sound the mixer can play: ") + Mix_GetError());
        }
        chunks.emplace(entry.first, chunk);
    }
    waiting.clear();
}

// Said once, however it went; the device is tried again once a second.
void SoundThread::lose(const std::string& why) {
    bool say;
    {
        std::lock_guard<std::mutex> hold(link->lock);
        say = !link->gone;
        link->gone = true;
    }
    if (say) TellPlayer("the sound went (" + why + "): the game plays silent until it comes back");
    closeDevice();
    lost = true;
    nextTry = SteadyClock::now() + retryEvery;
}

void SoundThread::back() {
    bool wasGone;
    {
        std::lock_guard<std::mutex> hold(link->lock);
        wasGone = link->gone;
        link->gone = false;
    }
    if (wasGone) TellPlayer("the sound is back");
}

bool SoundThread::flowing(SteadyClock::time_point now) const {
    const std::int64_t last = link->lastMix.load();
    return flowed && last > 0 && Nanoseconds(now) - last < Nanoseconds(milliseconds(100));
}

SteadyClock::time_point SoundThread::nextLook(SteadyClock::time_point now) const {
    if (open) {
        // A cue waits for the device's first buffers to go: look often.
        if (cueWaiting && !flowed) return now + milliseconds(2);
        return now + milliseconds(20);
    }
    if (lost) return nextTry;
    if (cueWaiting) return now;
    return SteadyClock::time_point::max();
}

void SoundThread::setPhase(SoundLink::Phase phase) {
    std::lock_guard<std::mutex> hold(link->lock);
    link->phase = phase;
    link->settled.notify_all();
}

// One look at the device and the cue asked, after a wake or a timeout.
void SoundThread::step() {
    SteadyClock::time_point now = SteadyClock::now();
    if (cueWaiting && now - cueAt > startLimit) cueWaiting = false;  // dropped: too late
    if (lost && now >= nextTry) {
        std::string why;
        if (openDevice(why)) {
            lost = false;
        } else {
            nextTry = SteadyClock::now() + retryEvery;
        }
        now = SteadyClock::now();
    }
    if (warm && open) lastCue = now;  // kept open while the player plays
    if (!open && !lost && (cueWaiting || warm)) {
        warm = false;
        std::string why;
        if (!openDevice(why)) {
            lose("cannot open the sound device: " + why);
            return;
        }
        now = SteadyClock::now();
    }
    warm = false;
    if (!open) return;
    const std::int64_t last = link->lastMix.load();
    if (!flowed && last >= Nanoseconds(openedAt + flowAfterOpen)) {
        flowed = true;
        back();
    }
    if (cueWaiting && flowing(now)) {
        Mix_Chunk* chunk = chunks.count(cue) ? chunks[cue] : nullptr;
        if (!chunk) {
            if (!tone) tone = DecodeWav(DefaultToneWav());
            chunk = tone;
        }
        if (chunk && Mix_PlayChannel(0, chunk, 0) == 0) {  // replaces the cue playing
            std::lock_guard<std::mutex> hold(link->lock);
            link->started = cue;
        }
        cueWaiting = false;
        lastCue = now;
    }
    // SDL marks a device that went as stopped (SDL_AUDIODEVICEREMOVED says
    // which, by an id the mixer keeps to itself): ours is the one open.
    bool alive = false;
    for (SDL_AudioDeviceID id = 1; id <= 16 && !alive; ++id)
        alive = SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED;
    if (!alive) {
        lose("the sound device was removed");
    } else if (flowed && Nanoseconds(now) - link->lastMix.load() > Nanoseconds(stallLimit)) {
        lose("the sound device stopped playing");
    } else if (!flowed && now - openedAt > firstFlowLimit) {
        lose("the sound device does not play");
    } else if (Mix_Playing(0)) {
        lastCue = now;
    } else if (now - lastCue > linger) {
        closeDevice();  // nothing played for a while: the stream goes, and the sink may sleep
    }
}

void SoundThread::end() {
    closeDevice();
    for (auto& entry : chunks)
        if (entry.second) Mix_FreeChunk(entry.second);
    chunks.clear();
    if (tone) Mix_FreeChunk(tone);
    tone = nullptr;
    if (subsystem) {
        InDriver mark(*link);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    subsystem = false;
    setPhase(SoundLink::Phase::ended);
}

void SoundThread::run() {
    std::string tried;
    if (!start(tried)) {
        TellPlayer("no sound server or device (tried " + tried + "): the game plays silent");
        setPhase(SoundLink::Phase::silent);
        std::unique_lock<std::mutex> hold(link->lock);
        link->wake.wait(hold, [&] { return link->ending; });
        hold.unlock();
        end();
        return;
    }
    {
        std::lock_guard<std::mutex> hold(link->lock);
        waiting = std::move(link->newCues);
        link->newCues.clear();
    }
    decode();
    bool wasSlow;
    {
        std::lock_guard<std::mutex> hold(link->lock);
        wasSlow = link->toldSlow;
        link->phase = SoundLink::Phase::playing;
        link->settled.notify_all();
    }
    if (wasSlow) TellPlayer("the sound device opened: cues play from now on");
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(link->lock);
            const SteadyClock::time_point until = nextLook(SteadyClock::now());
            const auto asked = [&] {
                return link->ending || link->removed || link->warm || link->cueWaiting ||
                       !link->newCues.empty();
            };
            if (until == SteadyClock::time_point::max())
                link->wake.wait(hold, asked);
            else
                link->wake.wait_until(hold, until, asked);
            if (link->ending) break;
            link->removed = false;  // looked at below: the open device's status says it
            if (link->warm) {
                warm = true;
                link->warm = false;
            }
            if (link->cueWaiting) {
                cue = std::move(link->cue);
                cueAt = link->cueAt;
                cueWaiting = true;
                link->cueWaiting = false;
            }
            for (auto& entry : link->newCues) waiting.push_back(std::move(entry));
            link->newCues.clear();
        }
        if (open) decode();
        step();
    }
    end();
}

// An SDL thread, so that SDL frees what it keeps for the thread (its error
// text) when it ends.
int SDLCALL RunSoundThread(void* data) {
    std::unique_ptr<std::shared_ptr<SoundLink>> link(
        static_cast<std::shared_ptr<SoundLink>*>(data));
    SoundThread(*link).run();
    return 0;
}

}  // namespace

SdlAudio::~SdlAudio() {
    close();
}

void SdlAudio::open() {
    if (link) return;
    link = std::make_shared<SoundLink>();
    started = SteadyClock::now();
    auto* shared = new std::shared_ptr<SoundLink>(link);
    // Its signals blocked, and those of SDL's audio threads it starts: a signal
    // that ends the game must cut the main thread's waits short, not theirs.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    thread = SDL_CreateThread(RunSoundThread, "gravemoor-sound", shared);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (!thread) {
        delete shared;
        TellPlayer(std::string("cannot start the sound thread (") + SDL_GetError() +
                   "): the game plays silent");
        std::lock_guard<std::mutex> hold(link->lock);
        link->phase = SoundLink::Phase::silent;
    }
}

void SdlAudio::load(const char* fileName) {
    if (!link || read.count(fileName)) return;
    {
        // Silent for good: no cue is ever read, nor a file that cannot be said.
        std::lock_guard<std::mutex> hold(link->lock);
        if (link->phase == SoundLink::Phase::silent) return;
    }
    // Read and handed on once and kept; an unusable file is reported once and
    // not read again at every bounce.
    auto bytes = std::make_shared<std::vector<unsigned char>>();
    std::string why;
    const bool usable = ReadDataFile(fileName, cueFileCap, *bytes, why);
    read.emplace(fileName, usable);
    if (!usable) {
        ReportUnusableFile(fileName, why, "a short default tone plays in its place");
        return;
    }
    std::lock_guard<std::mutex> hold(link->lock);
    link->newCues.emplace_back(fileName, std::move(bytes));
    link->wake.notify_one();
}

void SdlAudio::play(const char* fileName) {
    if (!link) return;
    load(fileName);
    {
        std::lock_guard<std::mutex> hold(link->lock);
        if (link->phase == SoundLink::Phase::silent) return;
        link->cue = fileName;
        link->cueAt = SteadyClock::now();
        link->cueWaiting = true;
        link->wake.notify_one();
    }
    poll();
}

void SdlAudio::deviceRemoved() {
    if (!link) return;
    std::lock_guard<std::mutex> hold(link->lock);
    link->removed = true;
    link->wake.notify_one();
}

void SdlAudio::warm() {
    if (!link) return;
    std::lock_guard<std::mutex> hold(link->lock);
    link->warm = true;
    link->wake.notify_one();
}

void SdlAudio::poll() {
    if (!link) return;
    std::vector<std::pair<std::string, std::string>> undecodable;
    bool slow = false, stuck = false;
    {
        std::lock_guard<std::mutex> hold(link->lock);
        undecodable.swap(link->undecodable);
        const SteadyClock::time_point now = SteadyClock::now();
        if (link->phase == SoundLink::Phase::opening && !link->toldSlow &&
            now - started > answerLimit) {
            slow = link->toldSlow = true;
        } else if (link->phase == SoundLink::Phase::playing && link->inDriver && !link->gone &&
                   now - link->inDriverSince > answerLimit && link->cueWaiting &&
                   now - link->cueAt > startLimit) {
            stuck = link->gone = true;
        }
    }
    for (const auto& entry : undecodable)
        ReportUnusableFile(entry.first.c_str(), entry.second,
                           "a short default tone plays in its place");
    if (slow)
        TellPlayer(
            "no sound yet (the sound server has not answered within a second): the game plays "
            "silent until it does");
    if (stuck)
        TellPlayer(
            "the sound went (the sound server does not answer): the game plays silent until it "
            "comes back");
}

bool SdlAudio::close() {
    if (!thread) return true;
    std::unique_lock<std::mutex> hold(link->lock);
    link->ending = true;
    link->wake.notify_one();
    const bool ended = link->settled.wait_for(
        hold, closeLimit, [&] { return link->phase == SoundLink::Phase::ended; });
    hold.unlock();
    if (ended) {
        SDL_WaitThread(thread, nullptr);
    } else {
        // Held by the server: it goes with the process, and keeps the link.
        SDL_DetachThread(thread);
    }
    thread = nullptr;
    poll();
    return ended;
}

bool SdlAudio::waitForDevice(int milliseconds) {
    if (!link) return false;
    std::unique_lock<std::mutex> hold(link->lock);
    return link->settled.wait_for(hold, std::chrono::milliseconds(milliseconds), [&] {
        return link->phase != SoundLink::Phase::opening;
    }) && link->phase == SoundLink::Phase::playing;
}

std::string SdlAudio::sounding() const {
    if (!link || !link->audible.load()) return "";
    std::lock_guard<std::mutex> hold(link->lock);
    return link->started;
}
