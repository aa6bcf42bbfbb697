#pragma once

#include "service/DumpText.h"

#include <QDialog>

#include <cstdint>

class QAction;
class QMenu;
class QPlainTextEdit;
class TSendReceive;

// The dump window: lists flash bytes (function code 6, two bytes a value) or memory words
// (code 7) as 451 lines of eight hexadecimal values. The dump runs once, when the window
// first becomes active after it is shown. Closing the window ends a running dump after the
// current request, or at once while a request waits for a device that does not answer; the
// title tells a complete dump ("Dump (fertig)") and a stopped one.
class TDump : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 700;
    static constexpr int kLines = DumpText::kLines;
    static constexpr int kValuesPerLine = DumpText::kValuesPerLine;

    TDump(QWidget* owner, TSendReceive& link);
    ~TDump() override;

    std::int32_t GetCommand() const { return Fcmd; }
    void SetCommand(std::int32_t command) { Fcmd = command; }

    // Runs the dump (what activation of the window starts).
    void FormActivate();
    // Writes the dump text to a file the user picks (Ctrl+S); false when nothing was written.
    // Only a complete dump is written: a partial one would pass for the device's memory.
    bool SaveAs();
    // Copies the selected lines, or without a selection the whole dump (Ctrl+C).
    void Copy();
    // The memo's context menu: "Kopieren", "Speichern unter…".
    QMenu* CreateContextMenu();
    bool Running() const { return running_; }
    // All lines were read.
    bool Complete() const { return complete_; }

    // The folder "Speichern unter…" starts in: the last one saved to in this run of the
    // program, at first the user's documents (or home) folder. Empty forgets it.
    static QString SaveFolder();
    static void SetSaveFolder(const QString& folder);

    QPlainTextEdit* Memo1 = nullptr;

protected:
    bool event(QEvent* event) override;
    void done(int result) override;

private:
    void ShowContextMenu(const QPoint& pos);
    void MarkIncomplete(const DumpText::Result& result);
    QString FileName() const;

    TSendReceive& link_;
    std::int32_t Fcmd = 6;
    bool started_ = false;
    bool running_ = false;
    bool stop_ = false;
    bool complete_ = false;
    QString incompleteText_;
    QAction* saveAction_ = nullptr;
    QAction* copyAction_ = nullptr;
};
