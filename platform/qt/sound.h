// Sound: the game's RIFF WAVE bytes read by hand and played with Qt Multimedia on a thread of its own.
#pragma once

#include <QThread>
#include <memory>
#include <optional>
#include <span>

#include "platform/runtime/backend.h"

class QAudioSink;
class QBuffer;

namespace rt::qt {

// 8-bit unsigned mono PCM: the only kind the game's sounds come in.
struct Pcm {
    int rate = 0;
    std::span<const unsigned char> samples;
};

// Nothing for anything but a well-formed RIFF WAVE of 8-bit mono PCM.
std::optional<Pcm> ParseWave(std::span<const unsigned char> bytes);

// The player runs on its own thread, so it keeps feeding the device while the game's thread is busy or
// held by a blocking wait. Without a device, or on any error, it stays silent.
class SoundPlayer {
public:
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Cuts the current sound; the bytes stay alive until the next request has taken effect.
    void Play(SoundBytes wave);
    void Stop();

private:
    // These run on the player's thread only.
    void Start(SoundBytes wave);
    void Halt();

    QThread thread_;
    std::unique_ptr<QObject> worker_;
    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<QBuffer> buffer_;
    SoundBytes playing_;
};

}  // namespace rt::qt
