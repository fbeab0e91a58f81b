#include "app/HouseApp.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QStyleFactory>

#include <utility>

#include "console/ConsoleScreen.h"

namespace hcgui {

void HouseApp::PrepareApplication(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("house-console"));
    QApplication::setApplicationDisplayName(QStringLiteral("House Console"));
    // The layout is in fixed pixels; a style of its own keeps every caption
    // inside its control whatever the desktop's theme.
    const QPixmap icon = PictureStore::Load(QStringLiteral("house-console"));
    if (!icon.isNull())
        QApplication::setWindowIcon(QIcon(icon));
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        application.setStyle(fusion);
}

HouseApp::HouseApp(WindowMakers makers)
{
    // A window without a maker of its own gets its placeholder.
    const WindowMakers defaults = DefaultWindowMakers();
    for (auto [maker, fallback] : {std::pair{&makers.thermostat, &defaults.thermostat},
                                   std::pair{&makers.fan, &defaults.fan},
                                   std::pair{&makers.music, &defaults.music},
                                   std::pair{&makers.computer, &defaults.computer},
                                   std::pair{&makers.coffee, &defaults.coffee}}) {
        if (!*maker)
            *maker = *fallback;
    }
    if (!makers.commandHelp)
        makers.commandHelp = defaults.commandHelp;
    if (!makers.consoleHelp)
        makers.consoleHelp = defaults.consoleHelp;

    consoleScreen_ = std::make_unique<TConsoleScreen>(messages_, pictures_);
    thermostat_ = makers.thermostat(*this);

    parseLists_ = std::make_unique<hc::TParseLists>(messages_);
    parseLists_->SetDecimalSeparator(QLocale::system().decimalPoint().toStdString());

    // Builds the house from the console's radio groups and binds its widgets.
    interpreterLinks_ = std::make_unique<hc::TInterpreterLinks>(&consoleScreen_->Core());
    consoleScreen_->Core().Attach(*parseLists_, *interpreterLinks_);
    consoleScreen_->Core().SetDialogs(this);

    fanControl_ = makers.fan(*this);
    musicControl_ = makers.music(*this);
    computerControl_ = makers.computer(*this);
    coffeeControl_ = makers.coffee(*this);
    commandHelpScreen_ = makers.commandHelp(*this);
    consoleHelpScreen_ = makers.consoleHelp(*this);

    QObject::connect(consoleScreen_.get(), &TConsoleScreen::ConsoleHelpRequested, consoleScreen_.get(),
                     [this] { consoleHelpScreen_->ShowHelp(); });
    QObject::connect(consoleScreen_.get(), &TConsoleScreen::CommandHelpRequested, consoleScreen_.get(),
                     [this] { commandHelpScreen_->ShowHelp(); });
    // Closing the console ends the program, also while another window is shown.
    QObject::connect(consoleScreen_.get(), &TConsoleScreen::Closed, consoleScreen_.get(),
                     [] { QCoreApplication::quit(); });
}

HouseApp::~HouseApp()
{
    consoleScreen_->Core().SetDialogs(nullptr);
}

hc::TCommandConsole& HouseApp::Console()
{
    return consoleScreen_->Core();
}

void HouseApp::Show()
{
    consoleScreen_->ShowMaximized();
}

void HouseApp::AcceptBitBtnPopup(hc::WidgetKind kind, hc::Widget& widget)
{
    DeviceWindow* dialog = nullptr;
    switch (kind) {
    case hc::WidgetKind::HVAC: dialog = thermostat_.get(); break;
    case hc::WidgetKind::Fan: dialog = fanControl_.get(); break;
    case hc::WidgetKind::Music: dialog = musicControl_.get(); break;
    case hc::WidgetKind::Computer: dialog = computerControl_.get(); break;
    case hc::WidgetKind::Coffee: dialog = coffeeControl_.get(); break;
    }
    if (dialog != nullptr)
        dialog->AcceptBitBtnPopup(widget);
}

} // namespace hcgui
