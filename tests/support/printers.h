#pragma once

#include "engine/input_check.h"
#include "engine/records.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Suites on Qt Core (the frame library and the window) also see texts and frame errors by name;
// the engine suites build without Qt.
#if __has_include(<QString>)
#include "frame/text_calculation.h"

#include <QString>

// GoogleTest shows a QString as its text, never as raw bytes.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace stavora {

inline void PrintTo(FrameError error, std::ostream* out)
{
    switch (error) {
    case FrameError::None:
        *out << "None";
        return;
    case FrameError::MissingInput:
        *out << "MissingInput";
        return;
    case FrameError::OutOfRange:
        *out << "OutOfRange";
        return;
    }
    *out << "FrameError(" << static_cast<int>(error) << ')';
}

} // namespace stavora
#endif

// The engine's choices print as their enumerators.
namespace stavora {

inline void PrintTo(FarEndCondition condition, std::ostream* out)
{
    switch (condition) {
    case FarEndCondition::Continuous:
        *out << "Continuous";
        return;
    case FarEndCondition::Simple:
        *out << "Simple";
        return;
    case FarEndCondition::Fixed:
        *out << "Fixed";
        return;
    }
    *out << "FarEndCondition(" << static_cast<int>(condition) << ')';
}

inline void PrintTo(BaseCondition condition, std::ostream* out)
{
    switch (condition) {
    case BaseCondition::Continuous:
        *out << "Continuous";
        return;
    case BaseCondition::Simple:
        *out << "Simple";
        return;
    case BaseCondition::Fixed:
        *out << "Fixed";
        return;
    }
    *out << "BaseCondition(" << static_cast<int>(condition) << ')';
}

inline void PrintTo(ConnectionCondition condition, std::ostream* out)
{
    switch (condition) {
    case ConnectionCondition::OneUpperBeam:
        *out << "OneUpperBeam";
        return;
    case ConnectionCondition::RemoveLastColumn:
        *out << "RemoveLastColumn";
        return;
    case ConnectionCondition::OneLowerBeam:
        *out << "OneLowerBeam";
        return;
    case ConnectionCondition::Combined:
        *out << "Combined";
        return;
    case ConnectionCondition::None:
        *out << "None";
        return;
    }
    *out << "ConnectionCondition(" << static_cast<int>(condition) << ')';
}

inline void PrintTo(InputRule rule, std::ostream* out)
{
    switch (rule) {
    case InputRule::NotChecked:
        *out << "NotChecked";
        return;
    case InputRule::JointWithMoments:
        *out << "JointWithMoments";
        return;
    case InputRule::FootWithMoments:
        *out << "FootWithMoments";
        return;
    case InputRule::Joint:
        *out << "Joint";
        return;
    case InputRule::Foot:
        *out << "Foot";
        return;
    }
    *out << "InputRule(" << static_cast<int>(rule) << ')';
}

} // namespace stavora

namespace stavora::fixtures {

// Names a parameterised case after its row's name, so that test names stay stable.
struct CaseName {
    template <typename Case> std::string operator()(const ::testing::TestParamInfo<Case>& row) const
    {
        return row.param.name;
    }
};

} // namespace stavora::fixtures
