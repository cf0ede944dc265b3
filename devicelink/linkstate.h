// What the device link knows beyond single commands: whether the mouse passed the handshake and
// scrambles, the DPI value of each stage and the texts of the stage notices.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <atomic>

class LinkState {
public:
    static constexpr int stageCount = 8;

    LinkState();

    // Requests and answers are scrambled; set by each discovery.
    bool scrambled() const { return scrambled_; }
    void setScrambled(bool scrambled) { scrambled_ = scrambled; }
    // A mouse passed the handshake; a removal does not clear it.
    bool connected() const { return connected_; }
    void setConnected(bool connected) { connected_ = connected; }

    // The stage DPI table: written by the settings on the GUI thread, read by the input loop.
    quint32 stageDpi(int stage) const { return stageDpi_[static_cast<std::size_t>(stage)]; }
    void setStageDpi(int stage, quint32 dpi) { stageDpi_[static_cast<std::size_t>(stage)] = dpi; }

    // Texts of the stage notices (GUI thread), "DPI Switch to" until a language replaces them.
    QString noticeText(int stage) const { return noticeTexts_[static_cast<std::size_t>(stage)]; }
    // The first eight texts become the notices; a notice without a text keeps its own.
    void takeNoticeTexts(const QStringList &texts);

private:
    std::atomic<bool> scrambled_{false};
    std::atomic<bool> connected_{false};
    std::array<std::atomic<quint32>, stageCount> stageDpi_{};
    std::array<QString, stageCount> noticeTexts_;
};
