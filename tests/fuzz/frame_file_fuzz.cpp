// libFuzzer target for the frame file reader.
//
// Any bytes are read as a frame file. A refused file must say why, naming the file; an
// accepted one is opened as a new window would open it, saved again, and the saved bytes must
// read back to exactly that frame, its title and note included. The first broken rule stops
// the run with a trap.

#include "frame/frame_file.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "frame_file_fuzz: %s\n", what);
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace stavora;
    const QString name = QStringLiteral("fuzz.stavora");
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    FileError error;
    const std::optional<FrameDocument> document = readFrameDocument(bytes, name, &error);
    if (!document) {
        require(error.message.startsWith(name + QStringLiteral(": ")),
                "a refusal does not name the file");
        require(error.message.contains(QStringLiteral("; expected ")),
                "a refusal does not say what was expected");
        return 0;
    }
    for (const std::optional<QString>& text : document->frame.texts)
        require(!text || text->size() <= maxFieldTextLength, "an over-long text was accepted");

    const Frame frame = openedFrame(document->frame);
    const QByteArray saved = writeFrameDocument(frame);
    const std::optional<FrameDocument> again = readFrameDocument(saved, name, &error);
    require(again.has_value(), "a saved frame is refused");
    require(again->frame == patchOf(frame),
            "a saved frame reads back as another frame, title or note");
    return 0;
}
