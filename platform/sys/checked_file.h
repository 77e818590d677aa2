#pragma once

#include <QIODevice>
#include <QString>

namespace sys {

// A file written through a check of every write, for a writer that hands its bytes
// to a device and is never told what became of them (Qt's PDF writer ends
// "successfully" on a full disk): the first write the system refuses is kept with
// its cause, and finish() says whether everything written is on the disk.
class CheckedFile final : public QIODevice {
public:
    explicit CheckedFile(const QString& path);
    ~CheckedFile() override;

    // Opens the file for writing, made afresh (sys::openToWrite: what stood at its
    // name taken away, never written through); false with the reason for the user.
    [[nodiscard]] bool open(QString* reason);
    // Writes out what is still held, flushes the file to the disk and checks that it
    // holds every byte written, then closes it; false with the reason (in Spanish,
    // "El disco está lleno") when anything was refused on the way.
    [[nodiscard]] bool finish(QString* reason);

    bool isSequential() const override { return true; }
    // Whether a write was refused: what is written after it will not reach the disk.
    bool refused() const { return refusal_ != 0; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    void writeHeld();
    void closeHandle();

    QString path_;
    int handle_ = -1;
    QByteArray held_;
    qint64 written_ = 0;   // bytes the system took
    int refusal_ = 0;      // the error number of the first refusal
};

} // namespace sys
