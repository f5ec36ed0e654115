// The game's own clips under assets/Audio: every "sfx_..." and "music_..." name the code and
// the content play has an Ogg file the mixer loads; the looping music lasts a minute and its
// end joins its start without a click, a gap or a fade; effects sit at like levels, above the
// music. Clips are decoded with libvorbisfile to read their samples.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/SdlAudioEngine.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

// Names in quotes that are no clip: the music volume's settings key.
const std::set<std::string> kNotClips = {"music_volume"};

// Every quoted "sfx_..." or "music_..." literal in the sources and the content.
std::set<std::string> NamesTheGamePlays() {
    std::set<std::string> names;
    for (const char* top : {"src", "assets"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(RUSHFIRE_SOURCE_DIR) / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".json")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            const std::string text = s.str();
            for (size_t q = text.find('"'); q != std::string::npos; q = text.find('"', q + 1)) {
                size_t end = q + 1;
                while (end < text.size() && ((text[end] >= 'a' && text[end] <= 'z') ||
                                             (text[end] >= '0' && text[end] <= '9') || text[end] == '_'))
                    ++end;
                const std::string word = text.substr(q + 1, end - q - 1);
                const bool named = (word.rfind("sfx_", 0) == 0 && word.size() > 4) ||
                                   (word.rfind("music_", 0) == 0 && word.size() > 6);
                if (end < text.size() && text[end] == '"' && named && !kNotClips.count(word)) names.insert(word);
            }
        }
    }
    return names;
}

struct Decoded {
    long rate = 0;
    std::vector<std::vector<float>> channels;
    size_t Frames() const { return channels.empty() ? 0 : channels[0].size(); }
    double Seconds() const { return rate > 0 ? static_cast<double>(Frames()) / rate : 0.0; }
};

Decoded Decode(const fs::path& file) {
    Decoded d;
    OggVorbis_File vf;
    if (ov_fopen(file.string().c_str(), &vf) != 0) return d;
    const vorbis_info* info = ov_info(&vf, -1);
    d.rate = info->rate;
    d.channels.resize(static_cast<size_t>(info->channels));
    float** pcm = nullptr;
    int section = 0;
    for (long n; (n = ov_read_float(&vf, &pcm, 4096, &section)) > 0;)
        for (size_t c = 0; c < d.channels.size(); ++c) d.channels[c].insert(d.channels[c].end(), pcm[c], pcm[c] + n);
    ov_clear(&vf);
    return d;
}

fs::path ClipFile(const std::string& name) {
    return engine::Resources::Resolve("Audio/" + name, engine::ResourceKind::Sound);
}

double Rms(const std::vector<float>& x, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

double Db(double linear) {
    return 20.0 * std::log10(std::max(linear, 1e-9));
}

// The RMS over both channels of the loudest 50 ms.
double LoudestDb(const Decoded& d) {
    const size_t window = std::min<size_t>(d.Frames(), static_cast<size_t>(d.rate / 20));
    double best = 0;
    for (size_t at = 0; at + window <= d.Frames(); at += std::max<size_t>(1, window / 4)) {
        double sum = 0;
        for (const auto& ch : d.channels) sum += Rms(ch, at, at + window) * Rms(ch, at, at + window);
        best = std::max(best, std::sqrt(sum / static_cast<double>(d.channels.size())));
    }
    return Db(best);
}

class SoundContent : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(fs::path(RUSHFIRE_SOURCE_DIR) / "assets");
    }
    void TearDown() override { engine::Resources::SetRoot(previousRoot_); }
    fs::path previousRoot_;
};

TEST_F(SoundContent, EveryNameTheGamePlaysIsAnOggClip) {
    const std::set<std::string> names = NamesTheGamePlays();
    // The scan reaches the code's constants, the HUD's and the content's names.
    for (const char* anchor : {"music_map_1", "music_menu", "sfx_get_3_star", "sfx_combo_kill_max", "sfx_enemy_die_1"})
        EXPECT_TRUE(names.count(anchor)) << anchor << " not found in src/ or assets/";
    for (const std::string& name : names) {
        const fs::path file = ClipFile(name);
        ASSERT_FALSE(file.empty()) << "no clip for \"" << name << "\" under assets/Audio";
        EXPECT_EQ(file.extension(), ".ogg") << file;
        const Decoded d = Decode(file);
        EXPECT_GT(d.Seconds(), 0.02) << file << " does not decode as Ogg Vorbis";
    }
    for (const auto& entry : fs::directory_iterator(fs::path(RUSHFIRE_SOURCE_DIR) / "assets" / "Audio"))
        EXPECT_EQ(entry.path().extension(), ".ogg") << entry.path() << ": clips are Ogg Vorbis files";
}

TEST_F(SoundContent, TheMixerLoadsEveryClip) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    auto mixer = engine::SdlAudioEngine::Open(&error);
    if (!mixer) GTEST_SKIP() << "SDL audio cannot open here: " << error;
    for (const std::string& name : NamesTheGamePlays()) {
        EXPECT_TRUE(mixer->HasClip(name)) << name;
        if (name.rfind("music_", 0) == 0) {
            mixer->PlayMusic(name);
            EXPECT_TRUE(mixer->IsMusicPlaying()) << name;
            mixer->StopMusic();
        }
    }
}

// Clips played on a loop: the music, and the engines that run while their ride moves.
struct Loop {
    const char* name;
    double minSeconds;
};
const Loop kLoops[] = {
    {"music_menu", 60}, {"music_map_1", 60}, {"music_map_2", 60},    {"music_map_3", 60},
    {"music_boss", 60}, {"music_survival", 60}, {"sfx_boat_move", 0.5}, {"sfx_plane_move", 0.5},
};

TEST_F(SoundContent, LoopsLastLongEnoughAndTheirEndJoinsTheirStart) {
    for (const Loop& loop : kLoops) {
        SCOPED_TRACE(loop.name);
        const Decoded d = Decode(ClipFile(loop.name));
        ASSERT_GT(d.Frames(), 1000u);
        EXPECT_GE(d.Seconds(), loop.minSeconds);
        const size_t n = d.Frames();
        const size_t quarter = std::min(n / 4, static_cast<size_t>(d.rate / 4));
        for (size_t c = 0; c < d.channels.size(); ++c) {
            const std::vector<float>& x = d.channels[c];
            // No click: the step from the last sample to the first is one the track takes all
            // the time, within its 99th percentile of steps.
            std::vector<float> steps(n - 1);
            for (size_t i = 0; i + 1 < n; ++i) steps[i] = std::fabs(x[i + 1] - x[i]);
            std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
            const float typical = steps[steps.size() * 99 / 100];
            EXPECT_LE(std::fabs(x[0] - x[n - 1]), typical) << "channel " << c << ": a jump where the loop restarts";
            // No gap: the last and first 2 ms are about as loud as each other (a loop that
            // starts from silence, or stops short of its end, is far quieter on one side).
            const double whole = Rms(x, 0, n);
            const size_t few = static_cast<size_t>(d.rate / 500);
            const double floor = 0.05 * whole;
            const double before = std::max(floor, Rms(x, n - few, n)), after = std::max(floor, Rms(x, 0, few));
            EXPECT_LE(std::max(before, after) / std::min(before, after), 6.0)
                << "channel " << c << ": a gap where the loop restarts";
            // No fade: the last and first quarter second sound about as loud as the whole, and
            // as each other.
            const double end = Rms(x, n - quarter, n), start = Rms(x, 0, quarter);
            EXPECT_GE(end, 0.5 * whole) << "channel " << c << ": the loop fades or falls silent at its end";
            EXPECT_GE(start, 0.5 * whole) << "channel " << c << ": the loop starts quiet";
            EXPECT_LE(std::max(end, start) / std::max(1e-9, std::min(end, start)), 2.0)
                << "channel " << c << ": the level jumps where the loop restarts";
        }
    }
}

TEST_F(SoundContent, EffectsSitAtLikeLevelsAboveTheMusic) {
    std::map<std::string, double> effects, music;
    for (const std::string& name : NamesTheGamePlays()) {
        const Decoded d = Decode(ClipFile(name));
        if (d.Frames() == 0) continue;  // reported by the test of names
        if (name.rfind("music_", 0) == 0) {
            double sum = 0;
            for (const auto& ch : d.channels) sum += Rms(ch, 0, ch.size()) * Rms(ch, 0, ch.size());
            music[name] = Db(std::sqrt(sum / static_cast<double>(d.channels.size())));
        } else {
            effects[name] = LoudestDb(d);
        }
    }
    ASSERT_FALSE(effects.empty());
    std::vector<double> levels;
    for (const auto& [name, db] : effects) levels.push_back(db);
    std::sort(levels.begin(), levels.end());
    const double median = levels[levels.size() / 2];
    for (const auto& [name, db] : effects) {
        EXPECT_LE(db, median + 6.0) << name << " is far louder than the other effects";
        EXPECT_GE(db, median - 9.0) << name << " is lost under the other effects";
    }
    for (const auto& [name, db] : music)
        EXPECT_LE(db, median - 6.0) << name << " leaves no room for the effects (median effect " << median << " dB)";
}

}  // namespace
