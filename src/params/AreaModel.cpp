/*
 * Keeps the model pointer in a dynamic property of the area widget and finds it again by climbing
 * the parents from a control.
 */
#include "AreaModel.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr char kProperty[] = "qxDeviceModel";

} // namespace

void SetAreaModel(QWidget& area, qxmodel::DeviceModel* model)
{
    area.setProperty(kProperty, QVariant::fromValue(static_cast<void*>(model)));
}

qxmodel::DeviceModel* AreaModel(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        const QVariant model = widget->property(kProperty);
        // An area given a null model still has a valid property, so the search ends there with
        // nullptr and does not go on to an outer area.
        if (model.isValid())
            return static_cast<qxmodel::DeviceModel*>(model.value<void*>());
    }
    return nullptr;
}
