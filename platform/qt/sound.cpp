// Sound: the game's RIFF WAVE bytes read by hand and played with Qt Multimedia on a thread of its own.
#include "platform/qt/sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <cstdint>
#include <cstring>

namespace rt::qt {

namespace {

std::uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
bool Tag(const unsigned char* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// The "fmt " chunk of 8-bit mono PCM gives its rate; anything else gives nothing.
std::optional<int> PcmRate(std::span<const unsigned char> fmt) {
    if (fmt.size() < 16) return std::nullopt;
    const bool pcm = Le16(&fmt[0]) == 1 && Le16(&fmt[2]) == 1 && Le16(&fmt[14]) == 8;
    const std::uint32_t rate = Le32(&fmt[4]);
    if (!pcm || rate == 0 || rate > 192000) return std::nullopt;
    return static_cast<int>(rate);
}

}  // namespace

std::optional<Pcm> ParseWave(std::span<const unsigned char> bytes) {
    if (bytes.size() < 12 || !Tag(&bytes[0], "RIFF") || !Tag(&bytes[8], "WAVE")) return std::nullopt;
    std::optional<int> rate;
    std::size_t at = 12;
    while (bytes.size() - at >= 8) {
        const unsigned char* head = &bytes[at];
        const std::size_t size = Le32(head + 4);
        if (size > bytes.size() - at - 8) return std::nullopt;
        auto body = bytes.subspan(at + 8, size);
        if (Tag(head, "fmt ")) rate = PcmRate(body);
        else if (Tag(head, "data")) return rate && !body.empty() ? std::optional<Pcm>(Pcm{*rate, body}) : std::nullopt;
        if (!rate) return std::nullopt;
        at += 8 + size + (size & 1);
        if (at > bytes.size()) return std::nullopt;
    }
    return std::nullopt;
}

SoundPlayer::SoundPlayer() : worker_(std::make_unique<QObject>()) {
    worker_->moveToThread(&thread_);
    thread_.start();
}

SoundPlayer::~SoundPlayer() {
    QMetaObject::invokeMethod(
        worker_.get(), [this] { Halt(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

void SoundPlayer::Play(SoundBytes wave) {
    QMetaObject::invokeMethod(
        worker_.get(), [this, wave = std::move(wave)] { Start(wave); }, Qt::QueuedConnection);
}

void SoundPlayer::Stop() {
    QMetaObject::invokeMethod(
        worker_.get(), [this] { Halt(); }, Qt::QueuedConnection);
}

void SoundPlayer::Halt() {
    if (sink_) sink_->stop();
    sink_.reset();
    buffer_.reset();
    playing_.reset();
}

void SoundPlayer::Start(SoundBytes wave) {
    Halt();
    playing_ = std::move(wave);
    if (!playing_) return;
    auto pcm = ParseWave(*playing_);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!pcm || device.isNull()) return;
    QAudioFormat format;
    format.setSampleRate(pcm->rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::UInt8);
    buffer_ = std::make_unique<QBuffer>();
    buffer_->setData(QByteArray::fromRawData(reinterpret_cast<const char*>(pcm->samples.data()),
                                             static_cast<qsizetype>(pcm->samples.size())));
    buffer_->open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, format);
    sink_->start(buffer_.get());
}

}  // namespace rt::qt
