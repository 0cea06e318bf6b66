#pragma once

#include <QString>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

// GoogleTest shows a QString as its text, never as raw bytes.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace stavora::fixtures {

// Names a parameterised case after its row's name, so that test names stay stable.
struct CaseName {
    template <typename Case> std::string operator()(const ::testing::TestParamInfo<Case>& row) const
    {
        return row.param.name;
    }
};

} // namespace stavora::fixtures
