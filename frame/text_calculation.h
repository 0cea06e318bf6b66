#pragma once

#include "engine/input_check.h"
#include "form/control_name.h"
#include "frame/frame.h"

#include <QString>

#include <array>
#include <bitset>
#include <optional>
#include <string_view>

namespace stavora {

// A result the window writes: its key and its text box.
struct ResultKey {
    std::string_view key;
    ControlName field;
};

// In the order the window writes them.
inline constexpr auto resultKeys = std::to_array<ResultKey>({
    {"designColumn.length", "Text22"},
    {"designColumn.inertia", "Text23"},
    {"jointA.g", "Text17"},
    {"jointB.g", "Text32"},
    {"jointA.rightBeamFactor", "Text5"},
    {"jointA.leftBeamFactor", "Text13"},
    {"jointB.rightBeamFactor", "Text20"},
    {"jointB.leftBeamFactor", "Text27"},
    {"jointA.rightBeamStiffness", "Text6"},
    {"jointA.upperColumnStiffness", "Text7"},
    {"jointA.leftBeamStiffness", "Text14"},
    {"jointA.lowerColumnStiffness", "Text12"},
    {"jointB.rightBeamStiffness", "Text21"},
    {"jointB.leftBeamStiffness", "Text28"},
    {"jointB.lowerColumnStiffness", "Text31"},
    {"jointB.upperColumnStiffness", "Text24"},
    {"jointA.beamSum", "Text15"},
    {"jointA.columnSum", "Text16"},
    {"jointB.beamSum", "Text33"},
    {"jointB.columnSum", "Text34"},
    {"jointA.momentRatio", "Text48"},
    {"jointB.momentRatio", "Text49"},
    {"k", "Text35"},
});

inline constexpr std::size_t resultKeyCount = resultKeys.size();

// The text K shows when the scan finds no K up to 10.
inline constexpr std::string_view kNotFoundText = ">10";

// The message of every rejected calculation.
inline constexpr std::string_view inputErrorText = "Error in input data..!";

// Why a calculation wrote nothing.
enum class FrameError {
    None,
    MissingInput, // the input check's rule found a needed value that reads 0
    OutOfRange,   // an input or a value computed from it is beyond the range of numbers
};

// What one press of Calculate gives for a frame.
struct FrameOutcome {
    FrameError error = FrameError::None;
    InputRule rule = InputRule::NotChecked; // the input check's rule for the frame's mode
    std::array<std::optional<QString>, resultKeyCount> results; // empty where nothing is written
    FrameResult values; // the unrounded values the texts were written from, when accepted

    bool accepted() const { return error == FrameError::None; }
};

// How each text of a frame was read: the number, and whether the text was read whole.
struct TextReading {
    std::array<double, textKeyCount> numbers{};
    std::bitset<textKeyCount> whole;
};

// The record the window's fields read into: every text through readNumber, the design column
// copied to joint B; and, when asked, how each text was read.
FrameInput readFrameInput(const Frame& frame, TextReading* reading = nullptr);

// The Calculate command from texts to texts: read, check, compute, and the exact text of every
// result the window writes for this frame, ">10" for a K beyond the scan; and, when asked, how
// each text was read.
FrameOutcome calculate(const Frame& frame, TextReading* reading = nullptr);

// The same into an outcome whose texts' storage is used again: a batch calculates row by row.
void calculate(const Frame& frame, FrameOutcome& outcome, TextReading* reading = nullptr);

// One line for a person: which rule rejected the frame, or that a value left the range.
QString errorDescription(const FrameOutcome& outcome);

// The window's message with that line: "Error in input data..! (rule 1: ...)".
QString rejectionMessage(const FrameOutcome& outcome);

} // namespace stavora
