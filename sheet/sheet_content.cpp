#include "sheet/sheet_content.h"

#include "engine/effective_length.h"
#include "form/control_name.h"
#include "form/option_groups.h"
#include "frame/number_text.h"
#include "frame/version.h"

#include <QCoreApplication>

#include <string>

namespace stavora::sheet {
namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("stavora::sheet", text);
}

QString captionOf(ControlName name)
{
    return toQString(layout::controls[name.index()].text);
}

// One control for each distinct caption the sheet glosses; buttons that share a caption share
// its term.
struct Gloss {
    ControlName control;
    const char* english;
};

// clang-format off
constexpr auto glosses = std::to_array<Gloss>({
    {"Label35", QT_TRANSLATE_NOOP("stavora::sheet", "beam")},
    {"Label36", QT_TRANSLATE_NOOP("stavora::sheet", "column")},
    {"Label45", QT_TRANSLATE_NOOP("stavora::sheet", "joint A")},
    {"Label46", QT_TRANSLATE_NOOP("stavora::sheet", "joint B")},
    {"Label37", QT_TRANSLATE_NOOP("stavora::sheet", "right side")},
    {"Label38", QT_TRANSLATE_NOOP("stavora::sheet", "left side")},
    {"Label41", QT_TRANSLATE_NOOP("stavora::sheet", "upper")},
    {"Label42", QT_TRANSLATE_NOOP("stavora::sheet", "lower")},
    {"Frame1", QT_TRANSLATE_NOOP("stavora::sheet", "far end of the beam")},
    {"Frame5", QT_TRANSLATE_NOOP("stavora::sheet", "joint B, column foot")},
    {"Frame6", QT_TRANSLATE_NOOP("stavora::sheet", "connection conditions")},
    {"Option12", QT_TRANSLATE_NOOP("stavora::sheet", "continuous")},
    {"Option1", QT_TRANSLATE_NOOP("stavora::sheet", "simple")},
    {"Option2", QT_TRANSLATE_NOOP("stavora::sheet", "fixed")},
    {"Option16", QT_TRANSLATE_NOOP("stavora::sheet", "one upper beam")},
    {"Option17", QT_TRANSLATE_NOOP("stavora::sheet", "remove the last column")},
    {"Option18", QT_TRANSLATE_NOOP("stavora::sheet", "one lower beam")},
    {"Option20", QT_TRANSLATE_NOOP("stavora::sheet", "combined: 1 and 2")},
    {"Option19", QT_TRANSLATE_NOOP("stavora::sheet", "none")},
    {"Label1", QT_TRANSLATE_NOOP("stavora::sheet", "length")},
    {"Label2", QT_TRANSLATE_NOOP("stavora::sheet", "moment of inertia")},
    {"Label53", QT_TRANSLATE_NOOP("stavora::sheet", "plastic modulus")},
    {"Label51", QT_TRANSLATE_NOOP("stavora::sheet", "axial stress ratio")},
    {"Label3", QT_TRANSLATE_NOOP("stavora::sheet", "correction factor")},
    {"Label4", QT_TRANSLATE_NOOP("stavora::sheet", "beam stiffness")},
    {"Label7", QT_TRANSLATE_NOOP("stavora::sheet", "column stiffness")},
    {"Label12", QT_TRANSLATE_NOOP("stavora::sheet", "sum of beam stiffnesses")},
    {"Label17", QT_TRANSLATE_NOOP("stavora::sheet", "sum of column stiffnesses")},
    {"Label13", QT_TRANSLATE_NOOP("stavora::sheet", "joint factor at the top")},
    {"Label32", QT_TRANSLATE_NOOP("stavora::sheet", "joint factor at the foot")},
    {"Label64", QT_TRANSLATE_NOOP("stavora::sheet", "moment ratio, columns to beams")},
    {"Label63", QT_TRANSLATE_NOOP("stavora::sheet", "yield stress")},
    {"Label49", QT_TRANSLATE_NOOP("stavora::sheet", "effective length factor")},
    {"Check1", QT_TRANSLATE_NOOP("stavora::sheet", "plastic moment ratios at the joints")},
});
// clang-format on

Term term(ControlName name)
{
    return {captionOf(name), englishTerm(layout::controls[name.index()].text)};
}

// Where a member's texts and results are, and how the window names it.
struct MemberSource {
    std::string_view prefix; // of its text keys
    ControlName heading;
    ControlName side;
    const char* english;
    std::string_view factorKey; // beams only
    std::string_view stiffnessKey;
    int farEnd; // the far end's slot among the frame keys; -1 for a column
    DiagramMember drawn;
};

// clang-format off
constexpr std::array<std::array<MemberSource, 4>, 2> memberSources{{
    {{{"jointA.rightBeam", "Label35", "Label37", QT_TRANSLATE_NOOP("stavora::sheet", "right beam"), "jointA.rightBeamFactor", "jointA.rightBeamStiffness", 0, DiagramMember::RightBeamA},
      {"jointA.leftBeam", "Label35", "Label38", QT_TRANSLATE_NOOP("stavora::sheet", "left beam"), "jointA.leftBeamFactor", "jointA.leftBeamStiffness", 1, DiagramMember::LeftBeamA},
      {"jointA.upperColumn", "Label36", "Label41", QT_TRANSLATE_NOOP("stavora::sheet", "upper column"), {}, "jointA.upperColumnStiffness", -1, DiagramMember::UpperColumnA},
      {"jointA.lowerColumn", "Label36", "Label42", QT_TRANSLATE_NOOP("stavora::sheet", "design column"), {}, "jointA.lowerColumnStiffness", -1, DiagramMember::DesignColumn}}},
    {{{"jointB.rightBeam", "Label35", "Label39", QT_TRANSLATE_NOOP("stavora::sheet", "right beam"), "jointB.rightBeamFactor", "jointB.rightBeamStiffness", 2, DiagramMember::RightBeamB},
      {"jointB.leftBeam", "Label35", "Label40", QT_TRANSLATE_NOOP("stavora::sheet", "left beam"), "jointB.leftBeamFactor", "jointB.leftBeamStiffness", 3, DiagramMember::LeftBeamB},
      {"jointB.upperColumn", "Label36", "Label43", QT_TRANSLATE_NOOP("stavora::sheet", "design column"), {}, "jointB.upperColumnStiffness", -1, DiagramMember::DesignColumn},
      {"jointB.lowerColumn", "Label36", "Label44", QT_TRANSLATE_NOOP("stavora::sheet", "lower column"), {}, "jointB.lowerColumnStiffness", -1, DiagramMember::LowerColumnB}}},
}};
// clang-format on

struct JointSource {
    ControlName name;
    std::string_view beamSumKey;
    std::string_view columnSumKey;
    ControlName gCaption;
    std::string_view gKey;
    std::string_view momentRatioKey;
};

constexpr auto jointSources = std::to_array<JointSource>({
    {"Label45", "jointA.beamSum", "jointA.columnSum", "Label13", "jointA.g", "jointA.momentRatio"},
    {"Label46", "jointB.beamSum", "jointB.columnSum", "Label32", "jointB.g", "jointB.momentRatio"},
});

// The design column at joint B: the calculation copies its length and inertia there, and the
// moment ratio takes joint A's Z for it.
constexpr std::string_view designColumnAtB = "jointB.upperColumn";
constexpr std::string_view designColumnLengthKey = "designColumn.length";
constexpr std::string_view designColumnInertiaKey = "designColumn.inertia";
constexpr std::string_view designColumnModulusKey = "jointA.lowerColumn.plasticModulus";

// Blanks the reading skips, so that " 600 " is the number it reads.
QString withoutBlanks(const QString& text)
{
    QString compact = text;
    compact.remove(u' ').remove(u'\t').remove(u'\n');
    return compact;
}

Cell inputCell(const Frame& frame, std::string_view key)
{
    const QString& text = frame.text(key);
    const QString read = formatNumber(readNumber(text), Rounding::AsIs);
    return {text, withoutBlanks(text) == read ? QString() : read};
}

Cell resultCell(const FrameOutcome& outcome, std::string_view key)
{
    for (std::size_t i = 0; i < resultKeyCount; ++i) {
        if (resultKeys[i].key == key) {
            if (outcome.results[i])
                return {*outcome.results[i], {}, true};
            return {{}, {}, false};
        }
    }
    return {{}, {}, false};
}

std::string keyOf(std::string_view prefix, std::string_view field)
{
    return std::string(prefix) + "." + std::string(field);
}

bool readsNonZero(const Cell& cell)
{
    return readNumber(cell.text) != 0.0;
}

MemberRow memberRow(const MemberSource& source, const Frame& frame, const FrameOutcome& outcome,
                    const FrameDiagram& diagram)
{
    MemberRow row;
    row.name = {captionOf(source.heading) + u' ' + captionOf(source.side), tr(source.english)};
    row.beam = source.farEnd >= 0;
    const bool designAtB = source.prefix == designColumnAtB;
    if (designAtB) {
        row.length = resultCell(outcome, designColumnLengthKey);
        row.inertia = resultCell(outcome, designColumnInertiaKey);
        row.plasticModulus = inputCell(frame, designColumnModulusKey);
    } else {
        row.length = inputCell(frame, keyOf(source.prefix, "length"));
        row.inertia = inputCell(frame, keyOf(source.prefix, "inertia"));
        row.plasticModulus = inputCell(frame, keyOf(source.prefix, "plasticModulus"));
    }
    if (row.beam) {
        const auto& buttons =
            options::farEndGroups[static_cast<std::size_t>(source.farEnd)].buttons;
        row.farEnd = term(
            options::buttonFor(buttons, frame.farEnds[static_cast<std::size_t>(source.farEnd)]));
        row.factor = resultCell(outcome, source.factorKey);
    } else {
        row.axialRatio = inputCell(frame, keyOf(source.prefix, "axialRatio"));
    }
    row.stiffness = resultCell(outcome, source.stiffnessKey);
    row.removed = diagram.removed[static_cast<std::size_t>(source.drawn)];
    if (designAtB && row.length.written)
        row.note = tr("copied from joint A");
    if (row.removed) {
        // Joint B's members under a column foot do not count, whatever their fields hold.
        const bool holdsValues =
            row.stiffness.written && (readsNonZero(row.length) || readsNonZero(row.inertia) ||
                                      readsNonZero(row.plasticModulus));
        row.note = holdsValues ? tr("drawn removed; still counted") : tr("drawn as removed");
    }
    return row;
}

Choice connectionChoice(ConnectionCondition condition)
{
    return {term(options::connectionFrame), term(options::buttonFor(condition))};
}

} // namespace

QString englishTerm(std::string_view windowCaption)
{
    for (const Gloss& gloss : glosses) {
        if (layout::controls[gloss.control.index()].text == windowCaption)
            return tr(gloss.english);
    }
    return {};
}

std::optional<SheetContent> sheetContent(const Frame& frame, const SheetTexts& texts,
                                         QString* error)
{
    const FrameOutcome outcome = calculate(frame);
    if (!outcome.accepted()) {
        if (error)
            *error = rejectionMessage(outcome);
        return std::nullopt;
    }

    SheetContent content;
    content.texts = texts;
    content.program = toQString(programName) + u' ' + toQString(programVersion);
    content.connection = connectionChoice(frame.connectionCondition);
    content.foot = {term(options::foot.frame),
                    term(options::buttonFor(options::foot.buttons, frame.baseCondition))};
    content.jointCalculation = term(options::jointCalculationBox);
    content.jointCalculationOn = frame.jointCalculation;
    content.yieldStressCaption = term("Label63");
    content.yieldStress = inputCell(frame, "yieldStress");
    content.diagram = frameDiagram(frame, outcome);
    content.captions = {term("Label1"),  term("Label2"),  term("Label51"), term("Frame1"),
                        term("Label53"), term("Label3"),  term("Label4"),  term("Label7"),
                        term("Label12"), term("Label17"), term("Label64")};

    for (std::size_t j = 0; j < jointSources.size(); ++j) {
        const JointSource& source = jointSources[j];
        JointTable& table = content.joints[j];
        table.name = term(source.name);
        for (std::size_t m = 0; m < memberSources[j].size(); ++m)
            table.members[m] = memberRow(memberSources[j][m], frame, outcome, content.diagram);
        table.beamSum = resultCell(outcome, source.beamSumKey);
        table.columnSum = resultCell(outcome, source.columnSumKey);
        table.gCaption = term(source.gCaption);
        table.g = resultCell(outcome, source.gKey);
        table.momentRatio = resultCell(outcome, source.momentRatioKey);
    }
    if (frame.baseCondition != BaseCondition::Continuous) {
        content.joints[1].leftOut =
            tr("Joint B is a column foot (%1 %2): the calculation writes none of its member "
               "results, and GB is the value the foot fixes.")
                .arg(content.foot.value.window, content.foot.value.english);
    }
    if (!frame.jointCalculation) {
        for (JointTable& table : content.joints) {
            const QString off = tr("MPc/MPb is not calculated: the joint calculation is off.");
            table.leftOut = table.leftOut.isEmpty() ? off : table.leftOut + u' ' + off;
        }
    }

    content.kCaption = term("Label49");
    content.k = resultCell(outcome, "k");
    content.kBeyondScan = content.k.text == toQString(kNotFoundText);
    content.ga = outcome.values.jointA.g;
    content.gb = outcome.values.jointB.g;
    content.exactK = exactEffectiveLength(content.ga, content.gb);
    content.chart = alignmentChart(content.ga, content.gb);
    return content;
}

} // namespace stavora::sheet
