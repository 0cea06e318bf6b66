/*
 * Tells a person where the reading of a frame's texts differs from what was typed. A table built
 * once from the key list records, for each text key, its slot and the choices that bear on it. The
 * notes come from one walk over that table, comparing each text with the number and whole flag
 * held in the same slot of the reading. That reading is passed in by a caller that has already
 * calculated, or made here by reading the frame again. Only the notes are produced; the frame
 * stays untouched.
 */
#include "frame/reading_notes.h"

#include "frame/numbers.h"
#include "frame/text_calculation.h"

#include <QLocale>

#include <vector>

namespace stavora {
namespace {

// What a text key measures and where, read off its path once.
struct TextInfo {
    const FrameKey* key = nullptr;
    QString name;
    // Index shared by the frame's texts and by the numbers and whole flags of a reading.
    std::size_t slot = 0;
    bool atB = false;
    bool beam = false;
    bool axialRatio = false;
    bool yieldStress = false;
    bool momentOnly = false; // read only by the joint calculation: Z, fa/Fy, Fy
    bool checkOnly = false;  // read only by the input check: the mirror of the design fa/Fy
    // Set for an fa/Fy only and read only for those, so each fa/Fy key needs a plasticModulus key
    // under the same prefix.
    const FrameKey* modulus = nullptr; // the same member's Z, for an fa/Fy
};

const std::vector<TextInfo>& textInfos()
{
    static const std::vector<TextInfo> infos = [] {
        std::vector<TextInfo> made;
        for (const FrameKey& key : frameKeys) {
            if (key.kind != KeyKind::Text)
                continue;
            TextInfo info;
            info.key = &key;
            info.name = toQString(key.key);
            info.slot = keySlot(key);
            const std::string_view name = key.key;
            info.atB = name.starts_with("jointB.");
            // The dot limits the match to a path part that ends in "Beam".
            info.beam = name.find("Beam.") != std::string_view::npos;
            info.axialRatio = name.ends_with(".axialRatio");
            info.yieldStress = name == "yieldStress";
            info.momentOnly =
                info.axialRatio || info.yieldStress || name.ends_with(".plasticModulus");
            info.checkOnly = name == mirrorAxialRatioKey;
            if (info.axialRatio) {
                // Cuts at the last dot, so a prefix with dots of its own stays whole:
                // "a.b.axialRatio" gives "a.b.plasticModulus".
                const std::string modulus =
                    std::string(name.substr(0, name.rfind('.'))) + ".plasticModulus";
                info.modulus = findFrameKey(modulus);
            }
            made.push_back(info);
        }
        return made;
    }();
    return infos;
}

QString variantName(ConnectionCondition variant)
{
    return toQString(choiceName(connectionNames, variant));
}

QString footName(BaseCondition foot)
{
    return toQString(choiceName(baseNames, foot));
}

} // namespace

QStringList readingNotes(const Frame& frame)
{
    // The record returned by the read is dropped; only the reading filled on the way is wanted.
    TextReading reading;
    readFrameInput(frame, &reading);
    return readingNotes(frame, reading);
}

// One text can give two notes: "12,000" in a member that the connection takes away is noted as
// read as 12, and again as still counting.
QStringList readingNotes(const Frame& frame, const TextReading& reading)
{
    QStringList notes;
    const ConnectionCondition variant = frame.connectionCondition;
    const BaseCondition foot = frame.baseCondition;
    const bool jointAtB = foot == BaseCondition::Continuous;
    const bool checked = variant == ConnectionCondition::None;
    // Most frames take nothing away and read every text whole: only an empty Fy can be noted.
    static const std::size_t yieldStress = textSlot("yieldStress");
    // When this holds the loop could add nothing: no choice takes a member away, no text was cut
    // short, and Fy is not both needed and empty. A new kind of note in the loop must be allowed
    // for here too.
    if (checked && jointAtB && reading.whole.all() &&
        !(frame.jointCalculation && isBlank(frame.texts[yieldStress])))
        return notes;
    const std::vector<TextInfo>& infos = textInfos();
    for (const TextInfo& info : infos) {
        if (info.checkOnly || (info.momentOnly && !frame.jointCalculation))
            continue;
        const FrameKey& key = *info.key;
        const QString& text = frame.texts[info.slot];
        const QString& name = info.name;
        // An fa/Fy that a choice takes away matters only where that choice leaves its Z as typed.
        const auto takenAway = [&](Choices choice) {
            if (!key.disabledBy.contains(choice))
                return false;
            return !info.axialRatio || !info.modulus->clearedBy.contains(choice);
        };
        // Ends the handling of a joint B text at a column foot, so an unused text is not also
        // noted as partly read or empty. One that reads 0 gives no note.
        if (info.atB && !jointAtB) {
            if (takenAway(foot) && reading.numbers[info.slot] != 0.0)
                notes << QStringLiteral("%1: %2 is not used at a %3 column foot")
                             .arg(name, quoted(text), footName(foot));
            continue;
        }
        if (!reading.whole[info.slot])
            notes << name + QStringLiteral(": ") + quoted(text) + QStringLiteral(" is read as ") +
                         formatNumber(reading.numbers[info.slot], Rounding::AsIs);
        const bool removed = !checked && key.disabledBy.contains(variant);
        if (removed) {
            // A text that reads 0 adds nothing to the result, so it is passed over without this
            // note, and the empty-text note below is skipped for it as well.
            if (takenAway(variant) && reading.numbers[info.slot] != 0.0)
                notes << QStringLiteral("%1: %2 counts, although %3 takes that %4 away")
                             .arg(name, quoted(text), variantName(variant),
                                  info.beam ? QStringLiteral("beam") : QStringLiteral("column"));
            continue;
        }
        // Under None the input check requires every input but Fy.
        if ((checked && !info.yieldStress) || !isBlank(text))
            continue;
        if (!checked)
            notes << QStringLiteral("%1 is empty and read as 0 (no input check under %2)")
                         .arg(name, variantName(variant));
        else if (info.yieldStress)
            notes << QStringLiteral("%1 is empty and read as 0 (no rule of the input check "
                                    "requires it)")
                         .arg(name);
    }
    return notes;
}

QString joinedNotes(const QStringList& notes)
{
    return notes.join(QStringLiteral("; "));
}

QString quoted(const QString& text)
{
    constexpr qsizetype shown = 40;
    if (text.size() <= shown)
        return u'"' + text + u'"';
    // A text of 1234 characters shows its first 40 and "(1,234 characters)". Both values go in
    // through one arg call, so a "%2" within the quoted text stays as typed.
    return QStringLiteral("\"%1...\" (%2 characters)")
        .arg(text.left(shown), QLocale(QLocale::English).toString(text.size()));
}

} // namespace stavora
