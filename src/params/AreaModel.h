#pragma once

class QWidget;

namespace qxmodel {
class DeviceModel;
}

// The model the controls of an area show. The window hands its model to the area it composes
// the panels in; a control finds it there when it is placed, so no control depends on a
// program-wide instance, and a control placed outside any such area shows no model.
void SetAreaModel(QWidget& area, qxmodel::DeviceModel* model);
// The model of the nearest enclosing area that has one, the widget itself included.
qxmodel::DeviceModel* AreaModel(const QWidget* widget);
