// The module libqpdf works in: the sheet's PDF text rewritten for readers, its pages joined into
// one PDF. Built as a module of its own so that only a program that writes a PDF loads libqpdf;
// it uses nothing of the program but the types of its header.
#include "sheet/pdf_documents.h"

#include <QTransform>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

namespace stavora::sheet {
namespace {

constexpr char16_t leftToRightMark = u'\u200E';
constexpr char16_t rightToLeftMark = u'\u200F';
constexpr char16_t popDirectionalIsolate = u'\u2069';

// Characters that take no room: the joiners and the direction marks.
bool takesNoRoom(const QString& chars)
{
    return !chars.isEmpty() && std::all_of(chars.begin(), chars.end(), [](QChar c) {
        return c.category() == QChar::Other_Format;
    });
}

// A noted line's text as its glyphs say it, in typed order.
QString typedText(const NotedLine& line)
{
    QString text;
    for (const NotedGlyph& glyph : line.glyphs)
        text += glyph.chars;
    return text;
}

// An operand of a content operator: a number, a name (with its slash), a string's bytes, or
// anything else (an array, a dictionary, a keyword) as it stands.
struct Operand {
    enum class Kind { Number, Name, String, Other } kind = Kind::Other;
    double number = 0;
    std::string text;
};

struct Operator {
    std::string name;
    std::vector<Operand> operands;
    size_t begin = 0; // offset of the first operand, or of the operator
    size_t end = 0;   // offset just after the operator
};

bool isWhite(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool isDelimiter(char c)
{
    return std::string_view("()<>[]{}/%").find(c) != std::string_view::npos;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The page's content as operators with their operands; empty when it holds what this reading
// does not follow (inline images, unbalanced brackets).
std::optional<std::vector<Operator>> operatorsOf(const std::string& s)
{
    std::vector<Operator> operators;
    std::vector<Operand> operands;
    size_t first = std::string::npos;
    size_t i = 0;
    const auto skipWhite = [&] {
        while (i < s.size() && (isWhite(s[i]) || s[i] == '%')) {
            if (s[i] == '%')
                while (i < s.size() && s[i] != '\n' && s[i] != '\r')
                    ++i;
            else
                ++i;
        }
    };
    // Skips a bracketed operand (array, dictionary, string) from its opening character.
    const auto skipBracketed = [&](char open, char close) {
        int depth = 0;
        for (; i < s.size(); ++i) {
            if (open == '(' && s[i] == '\\') {
                ++i;
                continue;
            }
            if (open != '(' && s[i] == '(') { // a string inside an array or dictionary
                int nested = 0;
                for (; i < s.size(); ++i) {
                    if (s[i] == '\\')
                        ++i;
                    else if (s[i] == '(')
                        ++nested;
                    else if (s[i] == ')' && --nested == 0)
                        break;
                }
                continue;
            }
            if (s[i] == open)
                ++depth;
            else if (s[i] == close && --depth == 0) {
                ++i;
                return true;
            }
        }
        return false;
    };
    while (true) {
        skipWhite();
        if (i >= s.size())
            break;
        const size_t start = i;
        Operand operand;
        const char c = s[i];
        if (c == '/') {
            ++i;
            while (i < s.size() && !isWhite(s[i]) && !isDelimiter(s[i]))
                ++i;
            operand.kind = Operand::Kind::Name;
            operand.text = s.substr(start, i - start);
        } else if (c == '<' && i + 1 < s.size() && s[i + 1] == '<') {
            if (!skipBracketed('<', '>'))
                return std::nullopt;
            while (i < s.size() && s[i] == '>') // the second closing bracket
                ++i;
        } else if (c == '<') {
            const size_t close = s.find('>', i);
            if (close == std::string::npos)
                return std::nullopt;
            std::string digits;
            for (size_t k = i + 1; k < close; ++k)
                if (hexValue(s[k]) >= 0)
                    digits += s[k];
            if (digits.size() % 2)
                digits += '0';
            operand.kind = Operand::Kind::String;
            for (size_t k = 0; k < digits.size(); k += 2)
                operand.text +=
                    static_cast<char>(hexValue(digits[k]) * 16 + hexValue(digits[k + 1]));
            i = close + 1;
        } else if (c == '(' || c == '[') {
            if (!skipBracketed(c, c == '(' ? ')' : ']'))
                return std::nullopt;
        } else if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
            while (i < s.size() && !isWhite(s[i]) && !isDelimiter(s[i]))
                ++i;
            // Not strtod: the C locale's decimal point may not be a point.
            const char* from = s.data() + start + (c == '+' ? 1 : 0);
            operand.kind = Operand::Kind::Number;
            if (std::from_chars(from, s.data() + i, operand.number).ec != std::errc())
                return std::nullopt;
        } else if (isDelimiter(c)) {
            return std::nullopt;
        } else {
            while (i < s.size() && !isWhite(s[i]) && !isDelimiter(s[i]))
                ++i;
            std::string word = s.substr(start, i - start);
            if (word != "true" && word != "false" && word != "null") {
                if (word == "BI")
                    return std::nullopt;
                operators.push_back({std::move(word), std::move(operands),
                                     first == std::string::npos ? start : first, i});
                operands.clear();
                first = std::string::npos;
                continue;
            }
        }
        if (first == std::string::npos)
            first = start;
        operands.push_back(std::move(operand));
    }
    return operators;
}

double number(const Operand& operand)
{
    return operand.kind == Operand::Kind::Number ? operand.number : 0.0;
}

QTransform matrixOf(const std::vector<Operand>& operands)
{
    if (operands.size() != 6)
        return {};
    return {number(operands[0]), number(operands[1]), number(operands[2]),
            number(operands[3]), number(operands[4]), number(operands[5])};
}

// One glyph shown by a text object: the "Td <code> Tj" that Qt writes for each glyph.
struct ShownGlyph {
    std::string font; // resource name
    double size = 0;
    unsigned code = 0;
    QTransform textMatrix;
    QPointF origin; // on the page, in points
    size_t textObject = 0;
    size_t begin = 0; // the glyph's operators in the content
    size_t end = 0;
};

struct TextObject {
    size_t glyphsBegin = 0; // where its first glyph's operators start
    size_t glyphsEnd = 0;   // where its last glyph's operators end
    bool plain = true;      // only positioned single-glyph shows, as Qt writes them
    size_t glyphCount = 0;
    std::string state; // the graphics state it is drawn in
    std::string font;  // the font set before its first glyph
    double size = 0;
};

struct Content {
    std::vector<ShownGlyph> glyphs;
    std::vector<TextObject> objects;
    QTransform pageMatrix; // the first transformation: device pixels to points
    bool hasPageMatrix = false;
    std::vector<size_t> byPlace; // the glyphs from left to right
};

// A number as the content writes it; not std::to_string, which goes through the C library's
// unchecked formatting and the C locale.
std::string decimal(double value)
{
    return QByteArray::number(value, 'f', 5).toStdString();
}

std::string matrixText(const QTransform& m)
{
    return decimal(m.m11()) + ' ' + decimal(m.m12()) + ' ' + decimal(m.m21()) + ' ' +
           decimal(m.m22()) + ' ' + decimal(m.dx()) + ' ' + decimal(m.dy());
}

Content readContent(const std::string& stream, const std::vector<Operator>& operators)
{
    struct State {
        QTransform ctm;
        std::string fillSpace; // the fill colour space and colour, as written
        std::string fill;
        std::string parameters; // the graphics state parameters, as written
        std::string clip;
    };
    Content content;
    std::vector<State> stack(1);
    std::string path;
    constexpr size_t outside = static_cast<size_t>(-1); // not in a text object
    size_t inText = outside;
    QTransform lineMatrix;
    std::string font;
    double size = 0;
    for (const Operator& op : operators) {
        State& state = stack.back();
        const std::string& name = op.name;
        if (name == "q") {
            stack.push_back(state);
        } else if (name == "Q") {
            if (stack.size() > 1)
                stack.pop_back();
        } else if (name == "cm") {
            state.ctm = matrixOf(op.operands) * state.ctm;
            if (!content.hasPageMatrix) {
                content.pageMatrix = state.ctm;
                content.hasPageMatrix = true;
            }
        } else if (name == "cs") {
            state.fillSpace = stream.substr(op.begin, op.end - op.begin);
        } else if (name == "sc" || name == "scn" || name == "g" || name == "rg" || name == "k") {
            state.fill = stream.substr(op.begin, op.end - op.begin);
        } else if (name == "gs") {
            state.parameters = stream.substr(op.begin, op.end - op.begin);
        } else if (name == "m" || name == "l" || name == "c" || name == "v" || name == "y" ||
                   name == "h" || name == "re") {
            path += stream.substr(op.begin, op.end - op.begin) + '\n';
        } else if (name == "W" || name == "W*") {
            state.clip += path + name + '\n';
        } else if (name == "n" || name == "S" || name == "s" || name == "f" || name == "F" ||
                   name == "f*" || name == "B" || name == "B*" || name == "b" || name == "b*") {
            path.clear();
        } else if (name == "BT") {
            inText = content.objects.size();
            TextObject object;
            object.state = state.fillSpace + '|' + state.fill + '|' + state.parameters + '|' +
                           state.clip + '|' + matrixText(state.ctm);
            content.objects.push_back(object);
            lineMatrix = QTransform();
        } else if (name == "ET") {
            inText = outside;
        } else if (inText != outside) {
            TextObject& object = content.objects[inText];
            if (name == "Tf" && op.operands.size() == 2 &&
                op.operands[0].kind == Operand::Kind::Name) {
                font = op.operands[0].text;
                size = number(op.operands[1]);
                if (object.font.empty()) {
                    object.font = font;
                    object.size = size;
                }
            } else if (name == "Tm") {
                lineMatrix = matrixOf(op.operands);
            } else if (name == "Td" && op.operands.size() == 2) {
                lineMatrix =
                    QTransform::fromTranslate(number(op.operands[0]), number(op.operands[1])) *
                    lineMatrix;
            } else if (name == "Tj" && op.operands.size() == 1 &&
                       op.operands[0].kind == Operand::Kind::String) {
                const std::string& bytes = op.operands[0].text;
                if (bytes.size() != 2) {
                    object.plain = false;
                    continue;
                }
                ShownGlyph glyph;
                glyph.font = font;
                glyph.size = size;
                glyph.code = static_cast<unsigned>(static_cast<unsigned char>(bytes[0])) << 8 |
                             static_cast<unsigned char>(bytes[1]);
                glyph.textMatrix = lineMatrix;
                glyph.origin = (lineMatrix * state.ctm).map(QPointF(0, 0));
                glyph.textObject = inText;
                // The glyph's operators: from the Td before it (or the Tj) to the Tj.
                const Operator* previous = &op - 1;
                glyph.begin = previous->name == "Td" ? previous->begin : op.begin;
                glyph.end = op.end;
                if (content.glyphs.empty() || content.glyphs.back().textObject != inText)
                    object.glyphsBegin = glyph.begin;
                object.glyphsEnd = glyph.end;
                ++object.glyphCount;
                content.glyphs.push_back(glyph);
            } else if (name != "Td") {
                object.plain = false;
            }
        }
    }
    content.byPlace.resize(content.glyphs.size());
    for (size_t i = 0; i < content.byPlace.size(); ++i)
        content.byPlace[i] = i;
    std::stable_sort(content.byPlace.begin(), content.byPlace.end(), [&](size_t a, size_t b) {
        return content.glyphs[a].origin.x() < content.glyphs[b].origin.x();
    });
    return content;
}

// A Type0 font of the page with two-byte codes, its descendant and its character map.
struct PageFont {
    QPDFObjectHandle descendant;
    QPDFObjectHandle toUnicode;
    QString baseName; // without the subset tag
    std::map<unsigned, QPDFObjectHandle> widths;
    unsigned nextCode = 0;
    std::map<std::tuple<unsigned, QString, bool>, unsigned> added; // (code, chars, no room)
};

std::map<unsigned, QPDFObjectHandle> widthsOf(QPDFObjectHandle w)
{
    std::map<unsigned, QPDFObjectHandle> widths;
    if (!w.isArray())
        return widths;
    const int n = w.getArrayNItems();
    for (int i = 0; i < n;) {
        QPDFObjectHandle first = w.getArrayItem(i);
        if (!first.isInteger())
            break;
        QPDFObjectHandle next = w.getArrayItem(i + 1);
        if (next.isArray()) {
            for (int k = 0; k < next.getArrayNItems(); ++k)
                widths[static_cast<unsigned>(first.getIntValue() + k)] = next.getArrayItem(k);
            i += 2;
        } else if (i + 2 < n) {
            for (long long c = first.getIntValue(); c <= next.getIntValue(); ++c)
                widths[static_cast<unsigned>(c)] = w.getArrayItem(i + 2);
            i += 3;
        } else {
            break;
        }
    }
    return widths;
}

std::optional<PageFont> pageFont(QPDFObjectHandle font)
{
    if (!font.isDictionary() || !font.getKey("/Subtype").isNameAndEquals("/Type0") ||
        !font.getKey("/Encoding").isNameAndEquals("/Identity-H"))
        return std::nullopt;
    QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
    if (!descendants.isArray() || descendants.getArrayNItems() != 1)
        return std::nullopt;
    PageFont result;
    result.descendant = descendants.getArrayItem(0);
    result.toUnicode = font.getKey("/ToUnicode");
    if (!result.descendant.isDictionary() || !result.toUnicode.isStream())
        return std::nullopt;
    QPDFObjectHandle map = result.descendant.getKey("/CIDToGIDMap");
    if (!map.isNameAndEquals("/Identity"))
        return std::nullopt;
    std::string base = font.getKey("/BaseFont").isName() ? font.getKey("/BaseFont").getName() : "";
    base = base.substr(base.empty() ? 0 : 1); // without the name's slash
    if (const size_t plus = base.find('+'); plus != std::string::npos)
        base = base.substr(plus + 1);
    result.baseName = QString::fromStdString(base);
    result.widths = widthsOf(result.descendant.getKey("/W"));
    result.nextCode = result.widths.empty() ? 1 : result.widths.rbegin()->first + 1;
    return result;
}

// PDF font names are the family's name without blanks, then the style.
QString compactFamily(QString family)
{
    return family.remove(u' ');
}

std::string hex(const QString& text)
{
    std::string out;
    static const char digits[] = "0123456789ABCDEF";
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        for (int shift = 12; shift >= 0; shift -= 4)
            out += digits[(u >> shift) & 0xF];
    }
    return out;
}

std::string hexCode(unsigned code)
{
    return hex(QString(QChar(static_cast<char16_t>(code))));
}

bool startsRightToLeft(const QString& chars)
{
    return !chars.isEmpty() && isRightToLeft(chars.front());
}

bool endsRightToLeft(const QString& chars)
{
    return !chars.isEmpty() && isRightToLeft(chars.back());
}

// The characters each glyph of a line carries, in the line's order, for readers that take the
// content's order (readers that order by place take the line's marked span instead). Such a
// reader starts a new line when a glyph that is no right-to-left letter steps back after
// another such glyph: that glyph leads with a right-to-left mark, which readers drop from the
// text they give.
std::vector<QString> carriedChars(const NotedLine& line)
{
    std::vector<QString> carried;
    for (size_t g = 0; g < line.glyphs.size(); ++g) {
        const NotedGlyph& glyph = line.glyphs[g];
        QString chars = glyph.chars;
        if (chars.isEmpty()) // another glyph of a cluster that one glyph speaks for
            chars = QChar(line.rightToLeft ? rightToLeftMark : leftToRightMark);
        if (g > 0) {
            const NotedGlyph& before = line.glyphs[g - 1];
            if (glyph.origin.x() < before.origin.x() && !startsRightToLeft(chars) &&
                !endsRightToLeft(before.chars))
                chars.prepend(QChar(rightToLeftMark));
        }
        carried.push_back(chars);
    }
    return carried;
}

// The line's text for a marked span: each right-to-left letter followed by a left-to-right
// mark, so that a reader that turns right-to-left stretches round leaves it as typed.
QString spanText(const NotedLine& line)
{
    QString text;
    for (const QChar c : typedText(line)) {
        text += c;
        if (isRightToLeft(c))
            text += QChar(leftToRightMark);
    }
    return text;
}

struct Edit {
    size_t begin;
    size_t end;
    std::string text;
};

void appendCodes(PageFont& font)
{
    if (font.added.empty())
        return;
    // Every added code draws the glyph of the code it stands for.
    struct Added {
        unsigned code;
        unsigned old;
        QString chars;
        bool noRoom;
    };
    std::vector<Added> codes;
    for (const auto& [key, code] : font.added)
        codes.push_back({code, std::get<0>(key), std::get<1>(key), std::get<2>(key)});
    std::sort(codes.begin(), codes.end(),
              [](const Added& a, const Added& b) { return a.code < b.code; });
    std::string map(2 * font.nextCode, '\0');
    for (unsigned c = 0; c < font.nextCode; ++c) {
        map[2 * c] = static_cast<char>(c >> 8);
        map[2 * c + 1] = static_cast<char>(c & 0xFF);
    }
    for (const Added& added : codes) {
        map[2 * added.code] = static_cast<char>(added.old >> 8);
        map[2 * added.code + 1] = static_cast<char>(added.old & 0xFF);
    }
    QPDF& pdf = font.descendant.getQPDF();
    font.descendant.replaceKey("/CIDToGIDMap", pdf.newStream(map));

    QPDFObjectHandle w = font.descendant.getKey("/W");
    if (!w.isArray()) {
        w = QPDFObjectHandle::newArray();
        font.descendant.replaceKey("/W", w);
    }
    // A character that takes no room gets a glyph of no width, so that no reader lays its box
    // over the next letter.
    QPDFObjectHandle widths = QPDFObjectHandle::newArray();
    for (const Added& added : codes) {
        const auto width = font.widths.find(added.old);
        widths.appendItem(added.noRoom || width == font.widths.end()
                              ? QPDFObjectHandle::newInteger(0)
                              : width->second);
    }
    w.appendItem(QPDFObjectHandle::newInteger(codes.front().code));
    w.appendItem(widths);

    if (QPDFObjectHandle descriptor = font.descendant.getKey("/FontDescriptor");
        descriptor.isDictionary() && descriptor.getKey("/CIDSet").isStream()) {
        std::shared_ptr<Buffer> old = descriptor.getKey("/CIDSet").getStreamData();
        std::string bits(reinterpret_cast<const char*>(old->getBuffer()), old->getSize());
        bits.resize(std::max<size_t>(bits.size(), (font.nextCode + 7) / 8), '\0');
        for (const Added& added : codes)
            bits[added.code / 8] =
                static_cast<char>(bits[added.code / 8] | (0x80 >> (added.code % 8)));
        descriptor.replaceKey("/CIDSet", pdf.newStream(bits));
    }

    std::shared_ptr<Buffer> cmapData = font.toUnicode.getStreamData();
    std::string cmap(reinterpret_cast<const char*>(cmapData->getBuffer()), cmapData->getSize());
    std::string entries;
    size_t count = 0;
    std::string block;
    const auto flush = [&] {
        if (count > 0)
            entries += std::to_string(count) + " beginbfchar\n" + block + "endbfchar\n";
        count = 0;
        block.clear();
    };
    for (const Added& added : codes) {
        block += '<' + hexCode(added.code) + "> <" + hex(added.chars) + ">\n";
        if (++count == 100) // the most one section may hold
            flush();
    }
    flush();
    const size_t at = cmap.find("endcmap");
    if (at == std::string::npos)
        return;
    cmap.insert(at, entries);
    font.toUnicode.replaceStreamData(cmap, QPDFObjectHandle::newNull(),
                                     QPDFObjectHandle::newNull());
}

unsigned codeFor(PageFont& font, unsigned old, const QString& chars, bool noRoom)
{
    const auto key = std::make_tuple(old, chars, noRoom);
    if (const auto found = font.added.find(key); found != font.added.end())
        return found->second;
    const unsigned code = font.nextCode++;
    font.added.emplace(key, code);
    return code;
}

// The glyphs of the content that show a noted line, in the line's order; empty when some glyph
// of the line, or some glyph of a text object it touches, is not there.
std::vector<size_t> findLine(const NotedLine& line, const Content& content,
                             const std::map<std::string, PageFont>& fonts, std::vector<bool>& taken)
{
    constexpr double across = 0.05; // points: the writer's rounding of a place
    std::vector<size_t> found;
    const double points = std::hypot(content.pageMatrix.m11(), content.pageMatrix.m12());
    for (const NotedGlyph& noted : line.glyphs) {
        const QPointF at = content.pageMatrix.map(noted.origin);
        const QString family = compactFamily(noted.family);
        std::optional<size_t> match;
        auto i =
            std::lower_bound(content.byPlace.begin(), content.byPlace.end(), at.x() - across,
                             [&](size_t g, double x) { return content.glyphs[g].origin.x() < x; });
        for (; i != content.byPlace.end() && content.glyphs[*i].origin.x() < at.x() + across; ++i) {
            const ShownGlyph& shown = content.glyphs[*i];
            const auto font = fonts.find(shown.font);
            if (taken[*i] || (match && *match < *i) || font == fonts.end() ||
                !font->second.baseName.startsWith(family))
                continue;
            if (std::abs(shown.origin.y() - at.y()) < 0.35 * shown.size * points)
                match = *i; // the first in the content's order among glyphs at the same place
        }
        if (!match) {
            for (const size_t g : found)
                taken[g] = false;
            return {};
        }
        taken[*match] = true;
        found.push_back(*match);
    }
    // Every glyph of the text objects it touches belongs to the line.
    std::set<size_t> objects;
    for (const size_t i : found)
        objects.insert(content.glyphs[i].textObject);
    size_t inObjects = 0;
    for (const size_t object : objects)
        inObjects += content.objects[object].glyphCount;
    bool plain = inObjects == found.size();
    for (const size_t object : objects)
        plain = plain && content.objects[object].plain &&
                content.objects[object].state == content.objects[*objects.begin()].state;
    if (!plain) {
        for (const size_t i : found)
            taken[i] = false;
        return {};
    }
    return found;
}

// The operators that show a line's glyphs in typed order, each with its characters, in a
// span that carries the line's text. Readers that order by place lay the span's text over the
// stretch from the first glyph shown to the end of the last, so an unpainted copy of the
// leftmost glyph, standing for an isolate mark, opens the span when the line's first glyph is
// not its leftmost, and one of the rightmost glyph closes it when its last is not its rightmost.
std::string lineOperators(const NotedLine& line, const std::vector<size_t>& shown,
                          const Content& content, std::map<std::string, PageFont>& fonts,
                          const TextObject& first)
{
    const std::vector<QString> carried = carriedChars(line);
    const auto byPlace = [&](size_t a, size_t b) {
        return content.glyphs[a].origin.x() < content.glyphs[b].origin.x();
    };
    const size_t left = *std::min_element(shown.begin(), shown.end(), byPlace);
    const size_t right = *std::max_element(shown.begin(), shown.end(), byPlace);

    std::string text = "/Span <</ActualText <FEFF" + hex(spanText(line)) + ">>> BDC\n";
    std::string font = first.font;
    double size = first.size;
    const auto show = [&](size_t index, const QString& chars, bool noRoom) {
        const ShownGlyph& glyph = content.glyphs[index];
        if (glyph.font != font || glyph.size != size) {
            font = glyph.font;
            size = glyph.size;
            text += font + ' ' + decimal(size) + " Tf\n";
        }
        const unsigned code = codeFor(fonts.at(glyph.font), glyph.code, chars, noRoom);
        return matrixText(glyph.textMatrix) + " Tm <" + hexCode(code) + "> Tj";
    };
    const QString isolate = QChar(popDirectionalIsolate);
    if (shown.front() != left)
        text += "3 Tr " + show(left, isolate, false) + " 0 Tr\n";
    for (size_t g = 0; g < shown.size(); ++g)
        text += show(shown[g], carried[g], takesNoRoom(carried[g])) + '\n';
    if (shown.back() != right)
        text += "3 Tr " + show(right, isolate, false) + " 0 Tr\n";
    return text + "EMC\n";
}

// A libqpdf document's bytes: streams compressed, the ID made from the content, so that the
// same document gives the same bytes. Throws as libqpdf does.
QByteArray pdfBytes(QPDF& document)
{
    QPDFWriter writer(document);
    writer.setOutputMemory();
    writer.setCompressStreams(true);
    writer.setDeterministicID(true);
    writer.write();
    std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(out->getBuffer()),
                      static_cast<qsizetype>(out->getSize()));
}

// Qt names each font subset after its object's number, which follows a hash-seeded order. The
// names are made again, page by page, from the order of the fonts in the page, counting on from
// `next`: the same pages give the same bytes, and no two subsets share a name.
void renameFontSubsets(QPDF& page, std::size_t& next)
{
    constexpr std::size_t tagLength = 6;
    const auto isTagged = [](const std::string& name) {
        return name.size() > tagLength + 2 && name[tagLength + 1] == '+' &&
               std::all_of(name.begin() + 1, name.begin() + tagLength + 1,
                           [](char c) { return c >= 'A' && c <= 'Z'; });
    };
    std::map<std::string, std::string> tags; // Qt's tag, and the one given in its place
    for (QPDFObjectHandle object : page.getAllObjects()) {
        if (!object.isDictionary())
            continue;
        for (const char* key : {"/BaseFont", "/FontName"}) {
            if (!object.hasKey(key) || !object.getKey(key).isName())
                continue;
            const std::string name = object.getKey(key).getName();
            if (!isTagged(name))
                continue;
            auto [place, added] = tags.try_emplace(name.substr(1, tagLength));
            if (added) {
                std::string tag(tagLength, 'A');
                for (std::size_t i = 0, n = next++; i < tagLength; ++i, n /= 26)
                    tag[tagLength - 1 - i] = static_cast<char>('A' + n % 26);
                place->second = tag;
            }
            object.replaceKey(
                key, QPDFObjectHandle::newName('/' + place->second + name.substr(tagLength + 1)));
        }
    }
}

QByteArray withReaderText(const QByteArray& pdf, const std::vector<NotedLine>& lines)
{
    if (lines.empty())
        return pdf;
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("sheet", pdf.constData(), static_cast<size_t>(pdf.size()));
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(document).getAllPages();
        if (pages.size() != 1)
            return pdf;
        QPDFPageObjectHelper& page = pages.front();
        QPDFObjectHandle contents = page.getObjectHandle().getKey("/Contents");
        if (!contents.isStream())
            return pdf;
        std::shared_ptr<Buffer> data = contents.getStreamData();
        const std::string stream(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
        const std::optional<std::vector<Operator>> operators = operatorsOf(stream);
        if (!operators)
            return pdf;
        const Content content = readContent(stream, *operators);
        if (!content.hasPageMatrix)
            return pdf;

        std::map<std::string, PageFont> fonts;
        QPDFObjectHandle resources = page.getAttribute("/Resources", false);
        QPDFObjectHandle fontDictionary =
            resources.isDictionary() ? resources.getKey("/Font") : QPDFObjectHandle::newNull();
        if (fontDictionary.isDictionary()) {
            for (const std::string& key : fontDictionary.getKeys()) {
                if (std::optional<PageFont> font = pageFont(fontDictionary.getKey(key)))
                    fonts.emplace(key, std::move(*font));
            }
        }

        std::vector<bool> taken(content.glyphs.size(), false);
        std::vector<Edit> edits;
        for (const NotedLine& line : lines) {
            const std::vector<size_t> shown = findLine(line, content, fonts, taken);
            if (shown.empty())
                continue;
            std::set<size_t> objects;
            for (const size_t i : shown)
                objects.insert(content.glyphs[i].textObject);
            const TextObject& first = content.objects[*objects.begin()];
            edits.push_back({first.glyphsBegin, first.glyphsEnd,
                             lineOperators(line, shown, content, fonts, first)});
            for (auto object = std::next(objects.begin()); object != objects.end(); ++object)
                edits.push_back(
                    {content.objects[*object].glyphsBegin, content.objects[*object].glyphsEnd, ""});
        }
        if (edits.empty())
            return pdf;
        std::sort(edits.begin(), edits.end(),
                  [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
        std::string rewritten;
        size_t at = 0;
        for (const Edit& edit : edits) {
            rewritten.append(stream, at, edit.begin - at);
            rewritten += edit.text;
            at = edit.end;
        }
        rewritten.append(stream, at, std::string::npos);
        contents.replaceStreamData(rewritten, QPDFObjectHandle::newNull(),
                                   QPDFObjectHandle::newNull());
        for (auto& [name, font] : fonts)
            appendCodes(font);

        return pdfBytes(document);
    } catch (const std::exception&) {
        return pdf;
    }
}

QPDFObjectHandle pdfText(const QString& text)
{
    return QPDFObjectHandle::newUnicodeString(text.toStdString());
}

std::optional<QByteArray> joined(const std::vector<QByteArray>& pages,
                                 const PdfInformation& information, QString* failure)
{
    try {
        QPDF document;
        document.emptyPDF();
        std::vector<std::unique_ptr<QPDF>> sources;
        std::size_t fonts = 0;
        QPDFPageDocumentHelper pagesOf(document);
        for (const QByteArray& page : pages) {
            auto source = std::make_unique<QPDF>();
            source->setSuppressWarnings(true);
            source->processMemoryFile("page", page.constData(), static_cast<size_t>(page.size()));
            renameFontSubsets(*source, fonts);
            for (QPDFPageObjectHelper& one : QPDFPageDocumentHelper(*source).getAllPages())
                pagesOf.addPage(one, false);
            sources.push_back(std::move(source));
        }
        QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
        info.replaceKey("/Title", pdfText(information.title));
        if (information.author)
            info.replaceKey("/Author", pdfText(*information.author));
        info.replaceKey("/Subject", pdfText(information.subject));
        info.replaceKey("/Keywords", pdfText(information.keywords));
        info.replaceKey("/Creator", pdfText(information.producer));
        info.replaceKey("/Producer", pdfText(information.producer));
        info.replaceKey("/CreationDate", QPDFObjectHandle::newString(information.date));
        info.replaceKey("/ModDate", QPDFObjectHandle::newString(information.date));
        document.getTrailer().replaceKey("/Info", document.makeIndirectObject(info));

        return pdfBytes(document);
    } catch (const std::exception& error) {
        if (failure)
            *failure = QString::fromLocal8Bit(error.what());
        return std::nullopt;
    }
}

} // namespace
} // namespace stavora::sheet

const stavora::sheet::PdfDocuments* stavoraPdfDocuments()
{
    static constexpr stavora::sheet::PdfDocuments documents{stavora::sheet::withReaderText,
                                                            stavora::sheet::joined};
    return &documents;
}
