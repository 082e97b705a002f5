// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit's floor for the controls this window is made of: Qt's own widgets of the same
// kinds, in the same fonts, over the same picture, with empty lists and none of the program's
// table or logic, from main() to the first painted frame.
#include "FirstFrame.h"
#include "WindowFonts.h"
#include "WindowPictures.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

class ControlsWindow : public QWidget
{
public:
    ControlsWindow()
    {
        setWindowTitle(QStringLiteral("Virabel"));
        setWindowIcon(windowpictures::icon());
        m_sky = windowpictures::sky();
        const QStringList captions{"Nome:",        "Sesso:",      "Provenienza:", "Diffusione:",
                                   "Derivazione:", "Famoso per:", "Onomastico:"};
        for (int row = 0; row < captions.size(); ++row) {
            auto* caption = new QLabel(captions[row], this);
            caption->setFont(windowfonts::boldFont(row == 0 ? 9.75 : 8.25));
            caption->setGeometry(8, 8 + 16 * row, 80, 17);
            (new QLabel(this))->setGeometry(96, 8 + 16 * row, 3, 13);
        }
        auto* names = new QComboBox(this);
        names->setEditable(true);
        names->setGeometry(56, 8, 121, 21);
        (new QLineEdit(this))->lower();
        auto* filter = new QComboBox(this);
        filter->setEditable(true);
        filter->setGeometry(176, 8, 50, 21);
        filter->addItems({QStringLiteral("M/F"), QStringLiteral("M"), QStringLiteral("F")});
        (new QPushButton(QStringLiteral("Trova"), this))->setGeometry(232, 8, 57, 17);
        setFixedSize(293, 32);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, m_sky); }

private:
    QPixmap m_sky;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setFont(windowfonts::windowFont());
    ControlsWindow window;
    FirstFrame firstFrame(&window);
    window.show();
    return QApplication::exec();
}
