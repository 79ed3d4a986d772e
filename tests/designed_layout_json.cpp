// Writes the main window's designed geometry as JSON, from the program's own header, for the
// real-window journeys in Python (e2e/, windows/, web/), which read the places from it instead
// of restating them: designed_layout_json <file>.

#include "DesignedLayout.h"
#include "Zoom.h"

#include <cstdio>
#include <string>

namespace {

namespace designed = tarvelio::forms::designed;

// Adds the quotes and escapes nothing, so the text must hold no quote, backslash or control
// character, or the JSON would not parse.
std::string quoted(const char* text)
{
    return std::string("\"") + text + "\"";
}

// The readers get bare numbers, so the order is the format: left 10, top 20, width 30 and height
// 40 give "[10, 20, 30, 40]".
std::string list(const designed::Place& p)
{
    return "[" + std::to_string(p.left) + ", " + std::to_string(p.top) + ", " +
           std::to_string(p.width) + ", " + std::to_string(p.height) + "]";
}

std::string list(const designed::Size& s)
{
    return "[" + std::to_string(s.width) + ", " + std::to_string(s.height) + "]";
}

// Joins what `write` returns for each item: 1 and 2 give "[1, 2]", an empty array "[]". `write`
// must return a std::string, since the separator added before it is a plain char pointer.
template <class Array, class Write> std::string each(const Array& items, Write write)
{
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? ", " : "") + write(items[i]);
    return out + "]";
}

// One member of the "controls" object, without its comma: json() adds that, as only it knows which
// member is last.
std::string control(const designed::Control& c)
{
    return "    " + quoted(c.name) + ": " + list(c.place);
}

// The flag is spelled out because std::to_string would turn a bool into 1 or 0, which JSON reads
// as a number.
std::string label(const designed::Label& l)
{
    return "    " + quoted(l.name) + ": {\"edge\": " + std::to_string(l.edge) +
           ", \"top\": " + std::to_string(l.top) +
           ", \"rightAnchored\": " + (l.rightAnchored ? "true" : "false") + "}";
}

// The leading line break puts each position on its own line within the list that each() builds.
std::string position(const designed::PositionControls& p)
{
    return "\n    {\"counter\": " + quoted(p.counter) +
           ", \"counterEdge\": " + std::to_string(p.counterEdge) +
           ", \"marker\": " + quoted(p.marker) +
           ", \"markerEdge\": " + std::to_string(p.markerEdge) +
           ", \"letter\": " + quoted(p.letter) + ", \"count\": " + quoted(p.count) +
           ", \"countEdge\": " + std::to_string(p.countEdge) + ", \"square\": " + quoted(p.square) +
           ", \"squareLeft\": " + std::to_string(p.squareLeft) + "}";
}

std::string json()
{
    std::string rowTops;
    for (int base = 2; base <= 10; ++base)
        rowTops += (base > 2 ? ", " : "") + quoted(std::to_string(base).c_str()) + ": " +
                   std::to_string(designed::equivalenceRowTop(base));
    std::string signs;
    for (std::size_t k = 0; k < designed::signNames.size(); ++k)
        signs += std::string(k ? ", " : "") + "{\"name\": " + quoted(designed::signNames[k]) +
                 ", \"edge\": " + std::to_string(designed::signEdges[k]) + "}";
    const auto number = [](int v) { return std::to_string(v); };
    const auto text = [](const char* t) { return quoted(t); };

    std::string out = "{\n";
    out += "  \"client\": " + list(designed::client) + ",\n";
    out += "  \"frame\": " + list(designed::frame) + ",\n";
    out += "  \"zoomSteps\": " + each(tarvelio::ui::zoomSteps, number) + ",\n";
    out += "  \"beads\": {\"left\": " + number(designed::beadLeft) +
           ", \"top\": " + number(designed::beadTop) +
           ", \"columnStep\": " + number(designed::beadColumnStep) +
           ", \"rowStep\": " + number(designed::beadRowStep) +
           ", \"size\": " + number(designed::beadSize) +
           ",\n    \"prefixes\": " + each(designed::beadPrefixes, text) +
           ",\n    \"suffixes\": " + each(designed::beadSuffixes, text) + "},\n";
    out += "  \"positions\": " + each(designed::positionControls, position) + ",\n";
    out += "  \"counterTop\": " + number(designed::counterTop) + ",\n";
    out += "  \"markerTop\": " + number(designed::markerTop) + ",\n";
    out += "  \"equivalence\": {\"labelTop\": " + number(designed::equivalenceLabelTop) +
           ", \"squareTop\": " + number(designed::squareTop) +
           ", \"squareSize\": " + number(designed::squareSize) +
           ", \"squareInBead\": " + number(designed::squareInBead) +
           ", \"labelRaise\": " + number(designed::equivalenceLabelRaise) + ",\n    \"signs\": [" +
           signs + "],\n    \"rowTop\": {" + rowTops + "}},\n";
    out += "  \"controls\": {\n";
    for (const designed::Control* c :
         {&designed::band, &designed::answerField, &designed::seeAnswerButton, &designed::addButton,
          &designed::chooseBaseButton, &designed::resetButton, &designed::removeButton,
          &designed::convertButton, &designed::hideShowButton, &designed::exerciseButton,
          &designed::countersCheckBox, &designed::decimalCounterCheckBox,
          &designed::equivalencesCheckBox, &designed::nextButton, &designed::authorPicture})
        out += control(*c) + (c == &designed::authorPicture ? "\n" : ",\n");
    out += "  },\n  \"labels\": {\n";
    for (const designed::Label* l :
         {&designed::decimalReadout, &designed::decimalReadoutCaption, &designed::numeralReadout,
          &designed::numeralReadoutCaption, &designed::decimalCounter, &designed::baseIndicator,
          &designed::question, &designed::answerPrompt, &designed::seriesPosition,
          &designed::verdict})
        out += label(*l) + (l == &designed::verdict ? "\n" : ",\n");
    out += "  },\n";
    out += "  \"author\": {\"client\": " + list(designed::authorClient) +
           ", \"frame\": " + list(designed::authorFrame) + "}\n";
    return out + "}\n";
}

} // namespace

// Exit status: 0 when the file is completely written, 1 when it cannot be opened or written, 2 for
// a wrong number of arguments.
int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file>\n", argv[0]);
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "w");
    if (!file)
        return 1;
    const std::string text = json();
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose() stands first so that it runs even after a short write. It also flushes the buffered
    // bytes, so a disk that fills up at that point still gives status 1.
    return std::fclose(file) == 0 && written ? 0 : 1;
}
