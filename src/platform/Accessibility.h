#pragma once

#include <QAccessible>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <optional>

class QLabel;
class QWidget;

// What a screen reader hears of the controls that paint their captions and values
// themselves. Qt names a widget without a name of its own after the group box around it, so
// the live bar and the sliders would be heard by their area ("Eingang") and a slider by the
// raw position of its inverted track; these helpers give them the caption and the value a
// person sees.
namespace qx {

// A widget that shows a number other than (or besides) its Qt value: screen readers read the
// number, its range and its role from here. The widget derives from it and from QWidget.
// The widget's constructor ends with ExposeAccessibleValue(this).
class AccessibleValue {
public:
    AccessibleValue() = default;
    virtual ~AccessibleValue() = default;

    virtual QAccessible::Role AccessibleRole() const = 0;
    // Nothing while the widget shows no value (a slider without its thumb): a reader then
    // hears no number rather than one the window does not show.
    virtual std::optional<double> AccessibleCurrent() const = 0;
    virtual double AccessibleMinimum() const = 0;
    virtual double AccessibleMaximum() const = 0;
    // A reader that sets the value (a slider) does what a person's change does.
    virtual void SetAccessibleCurrent(double /*value*/) {}

protected:
    AccessibleValue(const AccessibleValue&) = default;
    AccessibleValue& operator=(const AccessibleValue&) = default;
};

// Gives a widget derived from AccessibleValue its reader's interface; an interface Qt made
// for it while it was being built is dropped.
void ExposeAccessibleValue(QWidget* widget);

// A label whose number is a value under a caption drawn beside it: readers hear `name` as its
// name and the number, between the bounds given, as its value. The label then raises no name
// change of its own on a new text: a ValueAnnouncer tells of it.
void NameValueLabel(QLabel* label, const QString& name, double minimum, double maximum);

// `caption` is drawn before the value `value` shows ("Status:" before "Ein"), both on one
// parent: a reader finds each as the other's label. A label's buddy is a single widget, so a
// caption before more than one value ("Status:" also before "Vokal Ein") relates the further
// ones itself.
void Caption(QLabel* caption, QLabel* value);

// Tells readers of a widget's new value, at most once every kGapMs: a display shown ten times
// a second would drown out everything else. An unchanged value is never told, and the last
// change of a quick run is told when the gap has passed. Nothing is told, nor timed, while no
// reader listens.
class ValueAnnouncer {
public:
    static constexpr int kGapMs = 250;

    explicit ValueAnnouncer(QWidget* widget);
    // Whether anyone listens: a value that takes work to find need not be found otherwise.
    static bool Heard();
    void Show(double value);

private:
    void Announce(double value);

    QWidget* widget_;
    QElapsedTimer last_;
    QTimer pending_;
    double announced_ = 0;
    double next_ = 0;
    bool any_ = false;
};

// Sees every announcement as it goes to Qt; an empty function stops it. Qt hands events on only
// while a platform's screen-reader bridge is active, which the tests' offscreen platform has not.
void SpyOnAnnouncements(std::function<void(QObject* widget, const QVariant& value)> spy);

} // namespace qx
