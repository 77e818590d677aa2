/*
 * Decides whether a file can serve as one of the program's libraries, answering with a sentence
 * that says what is wrong, or with an empty string when nothing is. The file's kind comes first,
 * then on Linux its read permission, its ELF headers, the extent of every part they name, and last
 * the build stamp. The order matters: the section table is searched for the stamp only after it
 * has been found to lie inside the file. The first failure ends the check.
 */
#include "library_check.h"

#include "file_copy.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

#if defined(Q_OS_LINUX)
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <vector>
#endif

namespace sys {
namespace {

// The name elfProblem looks for in the section table; a library without such a section is refused.
constexpr char kStampSection[] = "dalmora_stamp";

#if defined(Q_OS_LINUX)
// A descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        // A failed open leaves -1 here, and there is nothing to close.
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor a second time, perhaps after the number had been
    // given to another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Fills the whole of `out` or fails: pread may give fewer bytes than asked, so it is repeated from
// where it stopped. The file ending early is a failure; a size of 0 succeeds without reading,
// which lets an empty table through.
bool readAt(int fd, quint64 offset, void* out, size_t size)
{
    auto* to = static_cast<char*>(out);
    while (size > 0) {
        const ssize_t n = ::pread(fd, to, size, off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        to += n;
        offset += quint64(n);
        size -= size_t(n);
    }
    return true;
}

// The end of a part of the file that the headers give, or "beyond any file" when
// their numbers overflow.
quint64 endOf(quint64 offset, quint64 count, quint64 size)
{
    // Tested by division, before the product can wrap; a size of 0 would divide by zero and cannot
    // overflow. With offset 64, 13 entries of 56 bytes end at 64 + 728 = 792.
    if (size != 0 && count > ~quint64(0) / size)
        return ~quint64(0);
    const quint64 length = count * size;
    return offset > ~quint64(0) - length ? ~quint64(0) : offset + length;
}

QString notForThisSystem(const QString& shown)
{
    return QStringLiteral("la biblioteca %1 no es una biblioteca del programa para este sistema").arg(shown);
}

// The ELF file's headers against its size, and its stamp against this build's.
QString elfProblem(int fd, quint64 size, const QString& shown)
{
    ElfW(Ehdr) header;
    // The size is tested first, so that a file shorter than a header is refused without being
    // read.
    if (size < sizeof header || !readAt(fd, 0, &header, sizeof header)
        || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return notForThisSystem(shown);
    // A library can be loaded only into a process of its own word size and byte order, so both are
    // taken from this build.
    const unsigned char nativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
    const unsigned char nativeData = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? ELFDATA2LSB : ELFDATA2MSB;
    if (header.e_ident[EI_CLASS] != nativeClass || header.e_ident[EI_DATA] != nativeData || header.e_type != ET_DYN
        || header.e_phentsize != sizeof(ElfW(Phdr)) || (header.e_shnum > 0 && header.e_shentsize != sizeof(ElfW(Shdr))))
        return notForThisSystem(shown);

    // Every part the headers name must lie inside the file: the loader maps the
    // segments, and the section table comes last.
    quint64 needed = endOf(header.e_phoff, header.e_phnum, sizeof(ElfW(Phdr)));
    needed = std::max(needed, endOf(header.e_shoff, header.e_shnum, sizeof(ElfW(Shdr))));
    // Sized before the extent is tested: the counts are 16-bit fields, which bounds what a damaged
    // header can make these allocate.
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    std::vector<ElfW(Shdr)> sections(header.e_shnum);
    if (needed <= size) {
        // A failed read is given the same mark as an overflow, so that the test below refuses the
        // file as damaged.
        if (!readAt(fd, header.e_phoff, segments.data(), segments.size() * sizeof(ElfW(Phdr)))
            || !readAt(fd, header.e_shoff, sections.data(), sections.size() * sizeof(ElfW(Shdr))))
            needed = ~quint64(0);
        for (const ElfW(Phdr)& s : segments)
            needed = std::max(needed, endOf(s.p_offset, 1, s.p_filesz));
        for (const ElfW(Shdr)& s : sections)
            if (s.sh_type != SHT_NOBITS)
                needed = std::max(needed, endOf(s.sh_offset, 1, s.sh_size));
    }
    if (needed > size) {
        // The mark is no real length, so no byte count is shown with it.
        if (needed == ~quint64(0))
            return QStringLiteral("la biblioteca %1 está dañada").arg(shown);
        return QStringLiteral("la biblioteca %1 está incompleta: tiene %2 bytes de los %3 que ocupa")
            .arg(shown)
            .arg(size)
            .arg(needed);
    }

    // The stamp, found by its section's name.
    QByteArray stamp;
    bool stamped = false;
    // An index past the table leaves no section names to search, and the library ends as
    // unstamped.
    if (header.e_shstrndx < sections.size()) {
        const ElfW(Shdr)& names = sections[header.e_shstrndx];
        QByteArray table(qsizetype(names.sh_size), '\0');
        if (readAt(fd, names.sh_offset, table.data(), size_t(table.size()))) {
            for (const ElfW(Shdr)& s : sections) {
                // The offset is tested before the name is read, and strcmp stops at the latest at
                // the zero QByteArray keeps after its data. The limit of 256 bytes keeps a wrong
                // size from being allocated.
                if (s.sh_name >= quint64(table.size())
                    || std::strcmp(table.constData() + s.sh_name, kStampSection) != 0 || s.sh_size > 256)
                    continue;
                stamp.resize(qsizetype(s.sh_size));
                stamped = readAt(fd, s.sh_offset, stamp.data(), size_t(stamp.size()));
                break;
            }
        }
    }
    if (!stamped)
        return QStringLiteral("la biblioteca %1 no es de esta versión del programa").arg(shown);
    // The section must hold the text and its closing zero, nothing more: a stamp of 10 characters
    // needs exactly 11 bytes.
    if (stamp != QByteArray(buildStamp(), qsizetype(std::strlen(buildStamp()) + 1)))
        return QStringLiteral("la biblioteca %1 es de otra compilación del programa").arg(shown);
    return {};
}
#endif

} // namespace

QString programLibraryProblem(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QByteArray name = QFile::encodeName(path);
    const auto unreadable = [&shown](int error) {
        return QStringLiteral("no se puede leer la biblioteca %1: %2").arg(shown, fileSystemReason(error));
    };
    struct stat info {};
    // stat follows links, so a link to a regular file is judged by that file.
    if (::stat(name.constData(), &info) != 0)
        return unreadable(errno);
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("%1 no es un archivo: no puede ser una biblioteca del programa").arg(shown);
#if defined(Q_OS_LINUX)
    // One nobody may read is not to be used: the superuser, whom the system lets
    // read it all the same, is told as everyone else is.
    if ((info.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) == 0)
        return unreadable(EACCES);
    // O_NONBLOCK keeps the open from waiting should a pipe have taken the name since stat looked.
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        return unreadable(errno);
    return elfProblem(fd.get(), quint64(info.st_size), shown);
#else
    // The header checks read ELF, so here a regular file is enough.
    return {};
#endif
}

} // namespace sys
