/*
 * Builds a dark QPalette and returns it by value; nothing is installed, so it takes effect only
 * where the caller sets it. Colours are stored per group and role, so one loop fills the active,
 * inactive and disabled groups alike, apart from the greyed texts.
 */
#pragma once

#include <QPalette>

namespace stavora::testing {

// A dark system palette as desktops with a dark colour scheme hand it to Qt.
inline QPalette darkPalette()
{
    QPalette dark;
    const QColor window(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor text(240, 240, 240);
    const QColor greyed(127, 127, 127);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Only WindowText, Text and ButtonText depend on this; tooltip text stays bright and
        // placeholder text grey in all three groups.
        const bool disabled = group == QPalette::Disabled;
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, disabled ? greyed : text);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Text, disabled ? greyed : text);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::ButtonText, disabled ? greyed : text);
        // The bevel shades keep Qt's order around the button's 53: Light 80 and Midlight 66 above
        // it, Mid 40, Dark 25 and Shadow 10 below.
        dark.setColor(group, QPalette::Light, QColor(80, 80, 80));
        dark.setColor(group, QPalette::Midlight, QColor(66, 66, 66));
        dark.setColor(group, QPalette::Mid, QColor(40, 40, 40));
        dark.setColor(group, QPalette::Dark, QColor(25, 25, 25));
        dark.setColor(group, QPalette::Shadow, QColor(10, 10, 10));
        dark.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        dark.setColor(group, QPalette::HighlightedText, Qt::white);
        dark.setColor(group, QPalette::ToolTipBase, window);
        dark.setColor(group, QPalette::ToolTipText, text);
        dark.setColor(group, QPalette::PlaceholderText, greyed);
        dark.setColor(group, QPalette::BrightText, Qt::red);
        dark.setColor(group, QPalette::Link, QColor(42, 130, 218));
    }
    return dark;
}

} // namespace stavora::testing
