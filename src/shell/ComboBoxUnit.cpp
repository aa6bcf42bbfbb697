#include "ComboBoxUnit.h"

#include "settings/InitUnit.h"

TComboBoxPort::TComboBoxPort(QWidget* AOwner, int Left1, int Top1, int Width1, int Heigth1,
                             const IPortSettings& settings, TNotifyEvent Changed)
    : QComboBox(AOwner)
{
    setGeometry(Left1, Top1, Width1, Heigth1);
    // Typed text is no choice: one of the five entries is always selected.
    setEditable(false);
    for (int index = 0; index < kPortCount; ++index)
        addItem(PortName(index));
    setCurrentIndex(SafePortIndex(settings.GetPortIndex()));
    connect(this, &QComboBox::currentIndexChanged, this, [Changed = std::move(Changed)] {
        if (Changed)
            Changed();
    });
}
