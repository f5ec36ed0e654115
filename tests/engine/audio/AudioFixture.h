/*
 * Gives each audio test its own assets folder and a null engine whose plays and levels it can
 * inspect. SetUp writes the clips, points Resources at the folder and then installs the engine;
 * TearDown lets the sandbox go first and deletes the folder after it. The engine belongs to Audio,
 * so audio() is valid only until a test replaces it or shuts it down.
 */
#pragma once
// The sandbox with a temporary assets folder holding a few tiny generated clips:
// "Audio/beep" and "Audio/hum" (valid WAV) and "Audio/broken" (not a WAV at all).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "fixtures/sandbox/EngineSandbox.h"

// 16-bit mono PCM: a short sine tone.
inline void WriteWav(const std::filesystem::path& file, float seconds, float hz) {
    const uint32_t rate = 22050;
    // Fractions are cut off: 0.05 s * 22050 = 1102.5 gives 1102 samples, or 2204 bytes of data.
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    std::vector<int16_t> pcm(samples);
    for (uint32_t i = 0; i < samples; ++i)
        pcm[i] = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * hz * i / rate));
    // Writes the bytes as they lie in memory; WAV is little-endian, so the machine must be too.
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(file, std::ios::binary);
    const uint32_t dataBytes = samples * 2;
    o.write("RIFF", 4);
    // Counts all that follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // header, then the samples; 2240 for the beep.
    u32(o, 36 + dataBytes);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);  // PCM
    u16(o, 1);  // mono
    u32(o, rate);
    u32(o, rate * 2);  // bytes per second
    u16(o, 2);         // block align
    u16(o, 16);        // bits per sample
    o.write("data", 4);
    u32(o, dataBytes);
    o.write(reinterpret_cast<const char*>(pcm.data()), dataBytes);
}

class AudioTest : public engine::test::SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        // Process id and test name keep tests running in parallel out of each other's folders.
        dir_ =
            std::filesystem::temp_directory_path() / ("rushfire_audio_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "Audio");
        WriteWav(dir_ / "Audio" / "beep.wav", 0.05f, 880);
        WriteWav(dir_ / "Audio" / "hum.wav", 0.2f, 110);
        std::ofstream(dir_ / "Audio" / "broken.wav") << "this is not a sound";
        engine::Resources::SetRoot(dir_);
        auto null = std::make_unique<engine::NullAudioEngine>();
        // Taken before the move, which leaves null empty.
        audio_ = null.get();
        engine::Audio::SetEngine(std::move(null));
    }
    void TearDown() override {
        SandboxTest::TearDown();  // drops the engine and moves the assets folder back
        // With an error code, a failed cleanup does not throw.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    engine::NullAudioEngine& audio() { return *audio_; }
    engine::GameObject* Make(const std::string& name) {
        return engine::SceneManager::ActiveScene().CreateGameObject(name, nullptr);
    }

    std::filesystem::path dir_;
    engine::NullAudioEngine* audio_ = nullptr;
};
