#pragma once

class QWidget;
class TUserLabel;
class TDisplay;

// The input level in millivolts, as a number and as a bar. Not a widget itself: its three
// controls belong to the owner passed in, which deletes them; whoever creates this object
// deletes it, before or together with the owner.
class TEingangspegel {
public:
    TEingangspegel(QWidget* AOwner, int Left1, int Top1);
    TEingangspegel(const TEingangspegel&) = delete;
    TEingangspegel& operator=(const TEingangspegel&) = delete;

    void SetWert(int value);
    bool GetInfoActive() const;
    void SetInfoActive(bool value);

    TUserLabel* const Label1;
    TUserLabel* const PegelNumAkt;
    TDisplay* const Display;
};
