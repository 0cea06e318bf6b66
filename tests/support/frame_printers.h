/*
 * Prints a frame patch as its given keys with their values, in the order of frameKeys. A frame is
 * first made a patch by patchOf, and a document prints as its frame alone, so one loop serves all
 * three.
 */
#pragma once

#include "frame/frame_file.h"
#include "tests/support/printers.h"

#include <ostream>

// GoogleTest shows frames, patches and documents key by key, never as raw bytes.
namespace stavora {

inline void PrintTo(const FramePatch& patch, std::ostream* out)
{
    *out << '{';
    for (const FrameKey& key : frameKeys) {
        // The texts below are dereferenced unchecked, so this skip must come first.
        if (!patch.gives(key))
            continue;
        *out << ' ' << key.key << '=';
        switch (key.kind) {
        case KeyKind::Text:
            *out << '"' << patch.texts[keySlot(key)]->toStdString() << '"';
            break;
        case KeyKind::Document:
            *out << '"' << patch.documents[keySlot(key)]->toStdString() << '"';
            break;
        case KeyKind::Choice:
        case KeyKind::CheckBox:
            *out << patch.choice(key);
            break;
        }
    }
    *out << " }";
}

inline void PrintTo(const Frame& frame, std::ostream* out)
{
    PrintTo(patchOf(frame), out);
}

inline void PrintTo(const FrameDocument& document, std::ostream* out)
{
    PrintTo(document.frame, out);
}

} // namespace stavora
