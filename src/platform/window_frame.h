#pragma once

#include <QSize>
#include <QString>

class QWidget;

// Makes the pictures and style sheets of the program's resources available;
// call before loading a window definition that shows a picture.
void InitResources();
// The face and size every window's text is measured and painted in, whatever
// the desktop's default: the CJK sans the program installs, 12 pixels.
void UseInterfaceFont();
// A window of fixed client size with a title bar but no system buttons,
// centred on the screen.
void ApplyFixedFrame(QWidget* window, QSize clientSize);
// Applies a style sheet from the program's resources.
void ApplyStyleSheet(QWidget* window, const QString& resourcePath);
