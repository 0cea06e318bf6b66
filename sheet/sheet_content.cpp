/*
 * Builds the whole content of one sheet page as data: texts, tables, warnings, diagram and chart
 * values. sheetContent runs the calculation first and stops with a message when the frame is
 * rejected; otherwise it fills a SheetContent from the frame's typed texts and the outcome's
 * results. Constant tables tie each joint and member to its text keys, window captions and diagram
 * member, and their order fixes the order of the rows. The steps have an order: the member rows
 * decide what the diagram counts, and the warnings compare the finished rows, diagram and G
 * values. englishTerm and basisParagraphs supply wording that does not depend on a frame.
 */
#include "sheet/sheet_content.h"

#include "engine/effective_length.h"
#include "form/control_name.h"
#include "form/option_groups.h"
#include "frame/numbers.h"
#include "frame/reading_notes.h"
#include "frame/version.h"

#include <QCoreApplication>
#include <QLocale>

#include <string>

namespace stavora::sheet {
namespace {

// Looks a text up at run time under the same context the QT_TRANSLATE_NOOP entries of the tables
// are marked with. If the two contexts differed, the tables' texts would no longer find their
// translations.
QString tr(const char* text)
{
    return QCoreApplication::translate("stavora::sheet", text);
}

QString captionOf(ControlName name)
{
    return toQString(layout::controls[name.index()].text);
}

// The English term of each control whose caption the sheet shows. One caption may stand for
// several things: the far end's and the column foot's "ممتد" are a continuous beam and an
// ordinary joint.
struct Gloss {
    ControlName control;
    // The untranslated source text; englishTerm passes it through tr on each request, so the table
    // can stay constexpr and still follow the translator installed at that moment.
    const char* english;
};

// clang-format off
constexpr auto glosses = std::to_array<Gloss>({
    {"Label35", QT_TRANSLATE_NOOP("stavora::sheet", "beam")},
    {"Label36", QT_TRANSLATE_NOOP("stavora::sheet", "column")},
    {"Label45", QT_TRANSLATE_NOOP("stavora::sheet", "joint A")},
    {"Label46", QT_TRANSLATE_NOOP("stavora::sheet", "joint B")},
    {"Label37", QT_TRANSLATE_NOOP("stavora::sheet", "right side")},
    {"Label39", QT_TRANSLATE_NOOP("stavora::sheet", "right side")},
    {"Label38", QT_TRANSLATE_NOOP("stavora::sheet", "left side")},
    {"Label40", QT_TRANSLATE_NOOP("stavora::sheet", "left side")},
    {"Label41", QT_TRANSLATE_NOOP("stavora::sheet", "upper")},
    {"Label43", QT_TRANSLATE_NOOP("stavora::sheet", "upper")},
    {"Label42", QT_TRANSLATE_NOOP("stavora::sheet", "lower")},
    {"Label44", QT_TRANSLATE_NOOP("stavora::sheet", "lower")},
    {"Frame1", QT_TRANSLATE_NOOP("stavora::sheet", "far end of the beam")},
    {"Frame2", QT_TRANSLATE_NOOP("stavora::sheet", "far end of the beam")},
    {"Frame3", QT_TRANSLATE_NOOP("stavora::sheet", "far end of the beam")},
    {"Frame4", QT_TRANSLATE_NOOP("stavora::sheet", "far end of the beam")},
    {"Frame5", QT_TRANSLATE_NOOP("stavora::sheet", "joint B: column foot")},
    {"Frame6", QT_TRANSLATE_NOOP("stavora::sheet", "framing variant")},
    {"Option12", QT_TRANSLATE_NOOP("stavora::sheet", "continuous (rigid)")},
    {"Option13", QT_TRANSLATE_NOOP("stavora::sheet", "continuous (rigid)")},
    {"Option14", QT_TRANSLATE_NOOP("stavora::sheet", "continuous (rigid)")},
    {"Option15", QT_TRANSLATE_NOOP("stavora::sheet", "continuous (rigid)")},
    {"Option1", QT_TRANSLATE_NOOP("stavora::sheet", "pinned")},
    {"Option3", QT_TRANSLATE_NOOP("stavora::sheet", "pinned")},
    {"Option5", QT_TRANSLATE_NOOP("stavora::sheet", "pinned")},
    {"Option7", QT_TRANSLATE_NOOP("stavora::sheet", "pinned")},
    {"Option2", QT_TRANSLATE_NOOP("stavora::sheet", "fixed")},
    {"Option4", QT_TRANSLATE_NOOP("stavora::sheet", "fixed")},
    {"Option6", QT_TRANSLATE_NOOP("stavora::sheet", "fixed")},
    {"Option8", QT_TRANSLATE_NOOP("stavora::sheet", "fixed")},
    {"Option11", QT_TRANSLATE_NOOP("stavora::sheet", "ordinary joint (column continues)")},
    {"Option10", QT_TRANSLATE_NOOP("stavora::sheet", "pinned foot")},
    {"Option9", QT_TRANSLATE_NOOP("stavora::sheet", "fixed foot")},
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
    {"Label4", QT_TRANSLATE_NOOP("stavora::sheet", "beam stiffness, cm^3")},
    {"Label7", QT_TRANSLATE_NOOP("stavora::sheet", "column stiffness, cm^3")},
    {"Label12", QT_TRANSLATE_NOOP("stavora::sheet", "sum of the beams' stiffnesses")},
    {"Label17", QT_TRANSLATE_NOOP("stavora::sheet", "sum of the columns' stiffnesses")},
    {"Label13", QT_TRANSLATE_NOOP("stavora::sheet", "joint factor at the top")},
    {"Label32", QT_TRANSLATE_NOOP("stavora::sheet", "joint factor at the foot")},
    {"Label64", QT_TRANSLATE_NOOP("stavora::sheet", "moment ratio, columns to beams")},
    {"Label63", QT_TRANSLATE_NOOP("stavora::sheet", "yield stress, in the unit typed")},
    {"Label49", QT_TRANSLATE_NOOP("stavora::sheet", "effective length factor")},
    {"Check1", QT_TRANSLATE_NOOP("stavora::sheet", "plastic moment ratios at the joints")},
});
// clang-format on

Term term(ControlName name)
{
    // The window's caption paired with its gloss. A control with no row in glosses still gets its
    // caption, but an empty English text, so a newly shown caption needs a row there too.
    return {captionOf(name), englishTerm(name.name())};
}

// Where a member's texts and results are, and how the window names it.
struct MemberSource {
    // Joined by keyOf with a field name to make an input key: "jointA.rightBeam" and "length" give
    // "jointA.rightBeam.length". The factor and stiffness keys are stored whole because they have
    // no dot before their last word.
    std::string_view prefix; // of its text keys
    ControlName heading;
    ControlName side;
    const char* english;
    std::string_view factorKey; // beams only
    std::string_view stiffnessKey;
    // Also what tells beams from columns: memberRow treats 0 and above as a beam and uses the
    // number as index into both options::farEndGroups and the frame's farEnds, so the two must
    // keep the same order.
    int farEnd; // the far end's slot among the frame keys; -1 for a column
    DiagramMember drawn;
    double JointResult::*stiffness;
};

// clang-format off
constexpr std::array<std::array<MemberSource, 4>, 2> memberSources{{
    {{{"jointA.rightBeam", "Label35", "Label37", QT_TRANSLATE_NOOP("stavora::sheet", "right beam"), "jointA.rightBeamFactor", "jointA.rightBeamStiffness", 0, DiagramMember::RightBeamA, &JointResult::rightBeamStiffness},
      {"jointA.leftBeam", "Label35", "Label38", QT_TRANSLATE_NOOP("stavora::sheet", "left beam"), "jointA.leftBeamFactor", "jointA.leftBeamStiffness", 1, DiagramMember::LeftBeamA, &JointResult::leftBeamStiffness},
      {"jointA.upperColumn", "Label36", "Label41", QT_TRANSLATE_NOOP("stavora::sheet", "upper column"), {}, "jointA.upperColumnStiffness", -1, DiagramMember::UpperColumnA, &JointResult::upperColumnStiffness},
      {"jointA.lowerColumn", "Label36", "Label42", QT_TRANSLATE_NOOP("stavora::sheet", "design column"), {}, "jointA.lowerColumnStiffness", -1, DiagramMember::DesignColumn, &JointResult::lowerColumnStiffness}}},
    {{{"jointB.rightBeam", "Label35", "Label39", QT_TRANSLATE_NOOP("stavora::sheet", "right beam"), "jointB.rightBeamFactor", "jointB.rightBeamStiffness", 2, DiagramMember::RightBeamB, &JointResult::rightBeamStiffness},
      {"jointB.leftBeam", "Label35", "Label40", QT_TRANSLATE_NOOP("stavora::sheet", "left beam"), "jointB.leftBeamFactor", "jointB.leftBeamStiffness", 3, DiagramMember::LeftBeamB, &JointResult::leftBeamStiffness},
      {"jointB.upperColumn", "Label36", "Label43", QT_TRANSLATE_NOOP("stavora::sheet", "design column"), {}, "jointB.upperColumnStiffness", -1, DiagramMember::DesignColumn, &JointResult::upperColumnStiffness},
      {"jointB.lowerColumn", "Label36", "Label44", QT_TRANSLATE_NOOP("stavora::sheet", "lower column"), {}, "jointB.lowerColumnStiffness", -1, DiagramMember::LowerColumnB, &JointResult::lowerColumnStiffness}}},
}};
// clang-format on

struct JointSource {
    ControlName name;
    // Goes through tr without a QT_TRANSLATE_NOOP of its own; the same words are marked in glosses
    // for Label45 and Label46, so a change of wording has to be made in both tables.
    const char* english; // "joint A"
    std::string_view beamSumKey;
    std::string_view columnSumKey;
    ControlName gCaption;
    const char* gName; // "GA"
    std::string_view gKey;
    std::string_view momentRatioKey;
};

// Joint A must stay first and joint B second: memberSources and content.joints are indexed
// alongside, and the code picks outcome.values.jointA for index 0 and jointB for index 1.
constexpr auto jointSources = std::to_array<JointSource>({
    {"Label45", "joint A", "jointA.beamSum", "jointA.columnSum", "Label13", "GA", "jointA.g",
     "jointA.momentRatio"},
    {"Label46", "joint B", "jointB.beamSum", "jointB.columnSum", "Label32", "GB", "jointB.g",
     "jointB.momentRatio"},
});

// The design column at joint B: the calculation copies its length and inertia there, and the
// moment ratio takes joint A's Z for it.
constexpr std::string_view designColumnAtB = "jointB.upperColumn";
// This key and the inertia's are looked up among the results, as the calculation writes them,
// while the modulus and ratio keys below name texts the user typed.
constexpr std::string_view designColumnLengthKey = "designColumn.length";
constexpr std::string_view designColumnInertiaKey = "designColumn.inertia";
constexpr std::string_view designColumnModulusKey = "jointA.lowerColumn.plasticModulus";
// Joint B's moment ratio takes the design column's fa/Fy from joint A's lower column; the field
// of its own at joint B is read by the input check only.
constexpr std::string_view designColumnRatioKey = "jointA.lowerColumn.axialRatio";
constexpr std::string_view designColumnOwnRatioKey = "jointB.upperColumn.axialRatio";

// Blanks the reading skips, so that " 600 " is the number it reads.
QString withoutBlanks(const QString& text)
{
    // Space, tab and line feed are dropped wherever they stand, also between digits. Any other
    // blank, such as a no-break space, stays in and counts as a difference when inputCell
    // compares.
    QString compact = text;
    compact.remove(u' ').remove(u'\t').remove(u'\n');
    return compact;
}

// The first `count` characters of a text, never half of a surrogate pair.
QString leftWhole(const QString& text, qsizetype count)
{
    // A cut between the halves of a pair moves one unit back: with a pair at positions 3 and 4, a
    // count of 4 becomes 3. The check on count keeps the index from falling below 0, and a count
    // that reaches the end cuts nothing.
    if (count > 0 && count < text.size() && text[count - 1].isHighSurrogate())
        --count;
    return text.left(count);
}

// A text of up to wholeTextLength characters whole; a longer one cut, saying so.
Cell shownText(const QString& text)
{
    Cell cell;
    if (text.size() <= wholeTextLength) {
        cell.text = text;
        return cell;
    }
    cell.text = leftWhole(text, cutTextLength);
    cell.cut = true;
    // The length of the full text, not of the part kept, counted in UTF-16 units as QString does,
    // so that a reader can tell how much is left out.
    cell.length = text.size();
    return cell;
}

// A title or a note whole up to a length and a number of lines; a longer one cut, with a last
// line that says so and gives its length.
QString shownParagraph(const QString& text, qsizetype longest, qsizetype lines)
{
    // Whichever limit comes first sets the end. With 3 lines allowed, "a\nb\nc\nd" has its third
    // line feed at position 5, so end becomes 5 and "a\nb\nc" is kept, followed by the ellipsis
    // and the notice giving 7 characters. The notice is a line beyond the limit, so a cut
    // paragraph takes up to lines + 1.
    qsizetype end = std::min(text.size(), longest);
    for (qsizetype at = 0, line = 0; at < end; ++at) {
        if (text[at] == u'\n' && ++line == lines)
            end = at;
    }
    if (end == text.size())
        return text;
    return leftWhole(text, end) +
           QCoreApplication::translate("stavora::sheet", "\u2026\n(cut here: %1 characters in all)")
               .arg(QLocale(QLocale::English).toString(text.size()));
}

// Shows an input as typed and, where the calculation understood something else, the number it
// read. The reading is made from the full text, not from the cut one, so a long text still shows
// its true value.
Cell inputCell(const Frame& frame, std::string_view key)
{
    const QString& text = frame.text(key);
    Cell cell = shownText(text);
    const QString read = formatNumber(readNumber(text), Rounding::AsIs);
    // Compares spellings, not values: of two texts that read as the same number, at most the one
    // spelled as formatNumber writes it goes without a readAs.
    if (withoutBlanks(text) != read)
        cell.readAs = read;
    return cell;
}

// Finds a result by its key; resultKeys and outcome.results run in parallel, so the index found in
// one serves for the other. The last value of the returned cell says whether the calculation wrote
// that result.
Cell resultCell(const FrameOutcome& outcome, std::string_view key)
{
    for (std::size_t i = 0; i < resultKeyCount; ++i) {
        if (resultKeys[i].key == key) {
            if (outcome.results[i])
                return {*outcome.results[i], {}, true};
            return {{}, {}, false};
        }
    }
    // An unknown key gives the same blank cell as a result that was not written, so a misspelled
    // key in the tables shows up as an empty place on the sheet and not as an error.
    return {{}, {}, false};
}

std::string keyOf(std::string_view prefix, std::string_view field)
{
    return std::string(prefix) + "." + std::string(field);
}

QString cm3(double value)
{
    return formatNumber(value, Rounding::TwoDecimals) + QStringLiteral(" cm^3");
}

// A member as a note names it: "joint A's upper column".
QString memberName(std::size_t joint, const MemberSource& source)
{
    return tr("%1's %2").arg(tr(jointSources[joint].english), tr(source.english));
}

// Builds one table row from three sources: typed texts by prefix, results by key, and the
// unrounded stiffness through the member pointer. The design column at joint B is the special
// case, since its values come from elsewhere.
MemberRow memberRow(std::size_t joint, const MemberSource& source, const Frame& frame,
                    const FrameOutcome& outcome)
{
    MemberRow row;
    row.name = {captionOf(source.heading) + u' ' + captionOf(source.side), tr(source.english)};
    row.beam = source.farEnd >= 0;
    const bool designAtB = source.prefix == designColumnAtB;
    if (designAtB) {
        // Whatever is typed under joint B's upper column is not what the calculation uses, so
        // showing those texts would give a row that does not match its own stiffness.
        row.length = resultCell(outcome, designColumnLengthKey);
        row.inertia = resultCell(outcome, designColumnInertiaKey);
        row.plasticModulus = inputCell(frame, designColumnModulusKey);
        row.axialRatio = inputCell(frame, designColumnRatioKey);
    } else {
        row.length = inputCell(frame, keyOf(source.prefix, "length"));
        row.inertia = inputCell(frame, keyOf(source.prefix, "inertia"));
        row.plasticModulus = inputCell(frame, keyOf(source.prefix, "plasticModulus"));
    }
    if (row.beam) {
        // The cast is valid only inside this branch: a column's -1 would turn into a huge index.
        const auto& buttons =
            options::farEndGroups[static_cast<std::size_t>(source.farEnd)].buttons;
        row.farEnd = term(
            options::buttonFor(buttons, frame.farEnds[static_cast<std::size_t>(source.farEnd)]));
        row.factor = resultCell(outcome, source.factorKey);
    } else if (!designAtB) {
        // Columns have a fa/Fy and beams do not, so a beam's cell stays at its default. Joint B's
        // design column already has joint A's ratio from above and must not be overwritten here.
        row.axialRatio = inputCell(frame, keyOf(source.prefix, "axialRatio"));
    }
    row.stiffness = resultCell(outcome, source.stiffnessKey);
    const JointResult& result = joint == 0 ? outcome.values.jointA : outcome.values.jointB;
    // Tests the number itself, not its printed text, so a stiffness too small to show in its
    // rounded form still counts. The written test comes first because the value of an unwritten
    // result says nothing about the member.
    row.counts = row.stiffness.written && result.*source.stiffness != 0.0;
    // The first remark that fits wins: a design column at joint B whose stiffness is 0 reads "not
    // counted", not "copied from joint A".
    if (!row.stiffness.written)
        row.remark = tr("not used");
    else if (!row.counts)
        row.remark = tr("not counted");
    else if (designAtB)
        row.remark = tr("copied from joint A");
    return row;
}

Choice connectionChoice(ConnectionCondition condition)
{
    return {term(options::connectionFrame), term(options::buttonFor(condition))};
}

// The warnings of this frame beyond its reading notes.
QStringList frameWarnings(const SheetContent& content, const FrameOutcome& outcome,
                          const Frame& frame)
{
    // Reads the rows, the diagram, the G values and kBeyondScan from content, so all of these must
    // be filled before the call.
    QStringList warnings;
    // The diagram draws what counts; the window draws what its choices take away.
    for (std::size_t j = 0; j < memberSources.size(); ++j) {
        for (std::size_t m = 0; m < memberSources[j].size(); ++m) {
            const MemberSource& source = memberSources[j][m];
            const MemberRow& row = content.joints[j].members[m];
            // True where the window's picture has the member taken away. A warning is due when
            // this equals row.counts: taken away yet counted, or drawn yet not counted. When the
            // two differ, picture and calculation agree.
            const bool drawnRemoved =
                content.diagram.removed[static_cast<std::size_t>(source.drawn)];
            // An unused member has no stiffness to disagree with the picture. The design column
            // stands in both joints' rows but is drawn once, so it is judged by joint A's row and
            // would otherwise be reported twice.
            if (!row.stiffness.written || (source.drawn == DiagramMember::DesignColumn && j == 1))
                continue;
            const JointResult& result = j == 0 ? outcome.values.jointA : outcome.values.jointB;
            if (drawnRemoved && row.counts)
                warnings << tr("%1 counts (I/L = %2), although the window draws it as taken "
                               "away; the diagram here draws it solid")
                                .arg(memberName(j, source), cm3(result.*source.stiffness));
            else if (!drawnRemoved && !row.counts)
                warnings << tr("%1 does not count (I/L = 0), although the window draws it; the "
                               "diagram here draws it dashed")
                                .arg(memberName(j, source));
        }
    }
    const auto withoutBeams = [&](std::size_t j) {
        const JointResult& result = j == 0 ? outcome.values.jointA : outcome.values.jointB;
        // A joint whose members were not calculated is passed over, as zero stiffnesses there do
        // not mean that its beams were left out. Where they were calculated and both beams give 0,
        // G is the columns' sum over 1: columns of 5 and 20 cm^3 make G = 25.
        if (!result.membersComputed || result.rightBeamStiffness + result.leftBeamStiffness != 0.0)
            return;
        warnings << tr("%1 has no beam stiffness: the program divides by 1 in its place, so %2 = "
                       "%3 is the columns' sum in cm^3 and depends on the units. In theory %2 is "
                       "infinite there (a fixed-base cantilever has K = 2.0, 2.1 recommended; "
                       "this program gives 1.71 for a column I/L of 5 cm^3 and 2.08 for 20 cm^3).")
                        .arg(tr(jointSources[j].english), QLatin1String(jointSources[j].gName),
                             formatNumber(result.g, Rounding::TwoDecimals));
    };
    withoutBeams(0);
    withoutBeams(1);
    // Both must be exactly 0, because the divisor is replaced only when the sum is 0; with GA = 0
    // and GB = 0.5 the equation divides by 0.5 as usual.
    if (content.ga == 0.0 && content.gb == 0.0)
        warnings << tr("GA = GB = 0: the program replaces GA + GB by 1, which moves the root of "
                       "its equation to K = 1.157 (the chart gives K = 1 at G = 0).");
    if (content.kBeyondScan)
        warnings << tr("No K up to 10: the column is unstable or nearly so as framed. The window "
                       "shows \"%1\".")
                        .arg(toQString(kNotFoundText));
    const QString ownRatio = frame.text(designColumnOwnRatioKey);
    // Compares the numbers read, so "0.2" and "0.20" raise no warning although the texts differ.
    // With the joint calculation off, or joint B's members not calculated, there is no ratio at
    // joint B for the warning to explain.
    if (frame.jointCalculation && outcome.values.jointB.membersComputed &&
        readNumber(ownRatio) != readNumber(frame.text(designColumnRatioKey)))
        warnings << tr("The design column's fa/Fy at joint B reads %1 in its own field, which the "
                       "moment ratio does not use: MPc/MPb at joint B takes joint A's lower-column "
                       "fa/Fy, %2, as the joint B table shows.")
                        .arg(quoted(ownRatio), quoted(frame.text(designColumnRatioKey)));
    // Leaves early only when the calculation is on and Fy is not 0. With it off, the next test
    // fails too and the list is returned unchanged, since Fy then plays no part in a ratio.
    if (frame.jointCalculation && readNumber(frame.text("yieldStress")) != 0.0)
        return warnings;
    if (frame.jointCalculation)
        warnings << tr("Fy is 0: every plastic moment is 0, and each MPc/MPb is the columns' "
                       "moment sum divided by 1.");
    return warnings;
}

} // namespace

// Searches the glosses by control name and translates the first match; a name without a gloss
// gives a null string, which callers show as no English term.
QString englishTerm(std::string_view controlName)
{
    for (const Gloss& gloss : glosses) {
        if (gloss.control.name() == controlName)
            return tr(gloss.english);
    }
    return {};
}

QStringList basisParagraphs()
{
    // The scan's start, step, end, pi and first comparison value come from the constants the text
    // names by number, so they follow a change there. The other figures, such as the far-end
    // factors, the foot's G and the 0.005 to 0.015 offset, are written into the sentences and must
    // be checked by hand when the calculation changes.
    return {
        tr("Method: the alignment chart for sway (unbraced) frames, solved from its equation "
           "(GA\u00b7GB\u00b7(\u03c0/K)\u00b2 \u2212 36) / (6\u00b7(GA + GB)) = (\u03c0/K) / "
           "tan(\u03c0/K); ANSI/AISC 360-22, Commentary on Appendix 7, Eq. C-A-7-2."),
        tr("The chart assumes elastic behaviour, prismatic members, rigid joints, all columns of "
           "the storey buckling together and beams bent in double curvature. Not covered: "
           "stiffness reduction for inelastic columns, leaning columns, braced frames (their K "
           "is at most 1; the K of a sway frame is on the safe side for them)."),
        tr("Fixed values: the beams' far-end factors 1 (continuous), 0.5 (far end pinned) and "
           "0.667 (far end fixed: 0.667, not 2/3); the foot's G 10 for a pinned foot and 1 for a "
           "fixed one, the usual practical values in place of infinity and 0."),
        tr("K is a scan from %1 in steps of %2 up to %3 (\u03c0 taken as %4, GA + GB taken as 1 "
           "where it is 0): the first K at which the residual grows again, compared first with "
           "K = %5. For GA, GB \u2265 0 it lands 0.005 to 0.015 above the exact root; where the "
           "root is below %1 it gives %1 or 1.06. The exact root, for comparison only: the true "
           "\u03c0, bisection between 1 and 10.")
            .arg(formatNumber(firstK, Rounding::AsIs), formatNumber(stepK, Rounding::AsIs),
                 formatNumber(lastK, Rounding::AsIs), formatNumber(chartPi, Rounding::AsIs),
                 formatNumber(referenceK, Rounding::AsIs)),
        tr("MPc/MPb does not depend on Fy where Fy is not 0 and the beams' moments at the joint "
           "do not sum to 0; where they do, the program divides by 1 and the ratio scales with "
           "Fy. No limit is applied to the ratio."),
    };
}

// Either returns a full page or nullopt with the reason in error, which may be null. On success
// error is left as it was, so callers must go by the return value.
std::optional<SheetContent> sheetContent(const Frame& frame, const SheetTexts& texts,
                                         QString* error)
{
    // Filled by calculate and handed to readingNotes at the end, so the notes on how texts were
    // read belong to the same run as the results.
    TextReading reading;
    const FrameOutcome outcome = calculate(frame, &reading);
    if (!outcome.accepted()) {
        if (error)
            *error = rejectionMessage(outcome);
        return std::nullopt;
    }

    SheetContent content;
    content.texts = texts;
    content.program = toQString(programName) + u' ' + toQString(programVersion);
    content.title = shownParagraph(frame.document("title"), longestTitle, 3);
    content.note = shownParagraph(frame.document("note"), longestNote, 24);
    // The order here is the order of the title block's entries. An empty text is added as well, so
    // the block has the same six entries for every frame.
    for (const std::string_view key :
         {"project", "job", "member", "designedBy", "checkedBy", "revision"})
        content.titleBlock.push_back({documentCaption(key), frame.document(key)});
    // The ISO form, such as 2024-03-09, does not depend on the locale, which keeps the text the
    // same for the same date.
    content.made = texts.made.date().toString(Qt::ISODate);
    content.source =
        texts.line > 0 ? tr("%1, line %2").arg(texts.fileName).arg(texts.line) : texts.fileName;
    // What identifies the page: the member's own text if there is one, else the file and line it
    // came from. It is empty when both are.
    content.mark = frame.document("member").isEmpty() ? content.source : frame.document("member");
    content.designedBy = frame.document("designedBy");
    content.connection = connectionChoice(frame.connectionCondition);
    content.foot = {term(options::foot.frame),
                    term(options::buttonFor(options::foot.buttons, frame.baseCondition))};
    content.jointCalculation = term(options::jointCalculationBox);
    content.jointCalculationOn = frame.jointCalculation;
    content.yieldStressCaption = term("Label63");
    content.yieldStress = inputCell(frame, "yieldStress");
    // Has to come before the loop that sets counts below, since assigning the diagram afterwards
    // would discard those flags.
    content.diagram = frameDiagram(frame, outcome);
    // Filled by position with values of one type, so the compiler does not notice two terms
    // swapped; the order must follow the declaration of captions.
    content.captions = {term("Label1"),  term("Label2"),  term("Label51"), term("Frame1"),
                        term("Label53"), term("Label3"),  term("Label4"),  term("Label7"),
                        term("Label12"), term("Label17"), term("Label64")};

    // Both kinds of foot, pinned and fixed, count here; only a continuous column makes joint B an
    // ordinary joint.
    const bool footAtB = frame.baseCondition != BaseCondition::Continuous;
    for (std::size_t j = 0; j < jointSources.size(); ++j) {
        const JointSource& source = jointSources[j];
        JointTable& table = content.joints[j];
        table.name = term(source.name);
        // Row m of the table is member m of memberSources, which the counts loop below and
        // frameWarnings rely on when they pair rows with sources.
        for (std::size_t m = 0; m < memberSources[j].size(); ++m)
            table.members[m] = memberRow(j, memberSources[j][m], frame, outcome);
        table.beamSum = resultCell(outcome, source.beamSumKey);
        table.columnSum = resultCell(outcome, source.columnSumKey);
        table.gCaption = term(source.gCaption);
        table.g = resultCell(outcome, source.gKey);
        table.momentRatio = resultCell(outcome, source.momentRatioKey);
        // Replaces a ratio the calculation did write, because beams and a lower column that are
        // not used give it no meaning at a foot. One that was not written stays blank, and the
        // reason is then given in leftOut.
        if (j == 1 && footAtB && table.momentRatio.written)
            table.momentRatio = {tr("not applicable (column foot)"), {}, true};
    }
    // The diagram draws a member solid exactly where its calculated stiffness is not 0; the
    // design column's is joint A's lower column's.
    for (std::size_t j = 0; j < memberSources.size(); ++j) {
        for (std::size_t m = 0; m < memberSources[j].size(); ++m) {
            // Without this condition joint B's row, which comes later in the loop, would overwrite
            // the flag that joint A's lower column set for the same drawn member.
            if (j == 0 || memberSources[j][m].drawn != DiagramMember::DesignColumn)
                content.diagram.counts[static_cast<std::size_t>(memberSources[j][m].drawn)] =
                    content.joints[j].members[m].counts;
        }
    }
    // Set before the joint calculation's sentence is added below, so that a foot with the
    // calculation off shows both reasons, the foot's first. Joint A can get only the second.
    if (footAtB) {
        content.joints[1].leftOut =
            tr("Joint B is a column foot (%1 %2): joint B's beams and lower column are not used, "
               "and GB is the value the foot fixes.")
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
    // The calculation reports a failed scan through the text of k, so the same constant has to be
    // compared here; a reworded literal would silence the warning about K.
    content.kBeyondScan = content.k.text == toQString(kNotFoundText);
    // The unrounded G values, not the table's texts, go to the exact root and to the chart, so
    // rounding for display does not shift either.
    content.ga = outcome.values.jointA.g;
    content.gb = outcome.values.jointB.g;
    content.exactK = exactEffectiveLength(content.ga, content.gb);
    content.chart = alignmentChart(content.ga, content.gb);
    // Comes last because frameWarnings reads the parts of content filled above. The notes on how
    // the texts were read stand before the warnings about the frame itself.
    content.notes = readingNotes(frame, reading) + frameWarnings(content, outcome, frame);
    return content;
}

} // namespace stavora::sheet
