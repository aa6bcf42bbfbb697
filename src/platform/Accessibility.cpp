#include "Accessibility.h"

#include <QAccessibleValueChangeEvent>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLocale>
#include <QVariant>

namespace qx {

namespace {

constexpr char kValueLabel[] = "qxValueLabel";
constexpr char kMinimum[] = "qxValueMinimum";
constexpr char kMaximum[] = "qxValueMaximum";
// On a value beside its caption's buddy: the caption. On that caption: that it has such values.
constexpr char kCaption[] = "qxCaption";
constexpr char kFurtherValues[] = "qxFurtherValues";

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

QList<QLabel*> Siblings(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return parent ? parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly) : QList<QLabel*>();
}

bool IsCaptionOf(const QLabel* caption, const QLabel* value)
{
    return value->property(kCaption).value<QObject*>() == caption;
}

// A widget heard with a number: the value interface beside the widget's own, and the value
// text a reader speaks.
class NumberInterface : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    using QAccessibleWidget::QAccessibleWidget;

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return ValueText();
        return QAccessibleWidget::text(t);
    }

    QVariant minimumStepSize() const override { return 1; }

private:
    virtual QString ValueText() const = 0;
};

class ValueWidgetInterface final : public NumberInterface {
public:
    ValueWidgetInterface(QWidget* widget, AccessibleValue* value)
        : NumberInterface(widget, value->AccessibleRole())
        , value_(value)
    {
    }

    QVariant currentValue() const override
    {
        const std::optional<double> current = value_->AccessibleCurrent();
        return current ? QVariant(*current) : QVariant();
    }
    void setCurrentValue(const QVariant& value) override { value_->SetAccessibleCurrent(value.toDouble()); }
    QVariant maximumValue() const override { return value_->AccessibleMaximum(); }
    QVariant minimumValue() const override { return value_->AccessibleMinimum(); }

private:
    QString ValueText() const override
    {
        const std::optional<double> current = value_->AccessibleCurrent();
        return current ? QLocale().toString(*current) : QString();
    }

    AccessibleValue* value_;
};

class ValueLabelInterface final : public NumberInterface {
public:
    explicit ValueLabelInterface(QLabel* label)
        : NumberInterface(label, QAccessible::StaticText)
    {
    }

    QVariant currentValue() const override { return Label()->text().trimmed().toDouble(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return object()->property(kMaximum).toDouble(); }
    QVariant minimumValue() const override { return object()->property(kMinimum).toDouble(); }

private:
    QString ValueText() const override { return Label()->text(); }
    QLabel* Label() const { return static_cast<QLabel*>(object()); }
};

// A plain label that captions more than one value, or one of the further values: heard as Qt
// hears a label, with the relations its buddy alone cannot give.
class CaptionInterface final : public QAccessibleWidget {
public:
    explicit CaptionInterface(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // Qt would name a label without a name of its own after the frame around it.
        if (t == QAccessible::Name && Label()->accessibleName().isEmpty())
            return Label()->text();
        return QAccessibleWidget::text(t);
    }

    Relations relations(QAccessible::Relation match) const override
    {
        Relations relations = QAccessibleWidget::relations(match);
        const QLabel* self = Label();
        if (match & QAccessible::Label) {
            // Ahead of the frame around it, as a buddy's caption stands.
            for (QLabel* caption : Siblings(self))
                if (IsCaptionOf(caption, self))
                    relations.prepend({QAccessible::queryAccessibleInterface(caption), QAccessible::Label});
        }
        if (match & QAccessible::Labelled) {
            if (QWidget* buddy = self->buddy())
                relations.append({QAccessible::queryAccessibleInterface(buddy), QAccessible::Labelled});
            for (QLabel* value : Siblings(self))
                if (IsCaptionOf(self, value))
                    relations.append({QAccessible::queryAccessibleInterface(value), QAccessible::Labelled});
        }
        return relations;
    }

private:
    QLabel* Label() const { return static_cast<QLabel*>(object()); }
};

std::function<void(QObject*, const QVariant&)>& Spy()
{
    static std::function<void(QObject*, const QVariant&)> spy;
    return spy;
}

QAccessibleInterface* Factory(const QString& /*className*/, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* value = dynamic_cast<AccessibleValue*>(object))
        return new ValueWidgetInterface(widget, value);
    auto* label = qobject_cast<QLabel*>(object);
    if (!label)
        return nullptr;
    if (label->property(kValueLabel).toBool())
        return new ValueLabelInterface(label);
    if (label->property(kFurtherValues).toBool() || label->property(kCaption).isValid())
        return new CaptionInterface(label);
    return nullptr;
}

// The factory answers for every widget Qt asks about from then on; an interface Qt already
// made for this one (while its base classes were built, or its first text was set) would
// stay in Qt's cache.
void UseFactoryFor(QWidget* widget)
{
    static const bool installed = (QAccessible::installFactory(&Factory), true);
    (void)installed;
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void ExposeAccessibleValue(QWidget* widget)
{
    UseFactoryFor(widget);
}

void NameValueLabel(QLabel* label, const QString& name, double minimum, double maximum)
{
    label->setProperty(kValueLabel, true);
    label->setProperty(kMinimum, minimum);
    label->setProperty(kMaximum, maximum);
    label->setAccessibleName(name);
    UseFactoryFor(label);
}

void Caption(QLabel* caption, QLabel* value)
{
    if (!caption->buddy()) {
        caption->setBuddy(value);
        return;
    }
    if (caption->buddy() == value)
        return;
    value->setProperty(kCaption, QVariant::fromValue(static_cast<QObject*>(caption)));
    caption->setProperty(kFurtherValues, true);
    UseFactoryFor(caption);
    UseFactoryFor(value);
}

ValueAnnouncer::ValueAnnouncer(QWidget* widget)
    : widget_(widget)
{
    pending_.setSingleShot(true);
    QObject::connect(&pending_, &QTimer::timeout, widget, [this] { Announce(next_); });
}

bool ValueAnnouncer::Heard()
{
    return QAccessible::isActive() || Spy();
}

void ValueAnnouncer::Show(double value)
{
    // Without a reader the gap's timer would only cost the poll a timer of its own.
    if (!Heard()) {
        pending_.stop();
        return;
    }
    if (any_ && value == announced_) {
        pending_.stop();
        return;
    }
    if (!last_.isValid() || last_.elapsed() >= kGapMs) {
        pending_.stop();
        Announce(value);
        return;
    }
    next_ = value;
    if (!pending_.isActive())
        pending_.start(static_cast<int>(kGapMs - last_.elapsed()));
}

void ValueAnnouncer::Announce(double value)
{
    announced_ = value;
    any_ = true;
    last_.start();
    if (Spy())
        Spy()(widget_, value);
    QAccessibleValueChangeEvent event(widget_, value);
    QAccessible::updateAccessibility(&event);
}

void SpyOnAnnouncements(std::function<void(QObject* widget, const QVariant& value)> spy)
{
    Spy() = std::move(spy);
}

} // namespace qx
