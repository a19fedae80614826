/*
 * The mirror window takes a source file and one of three generation modes. The radio button ids 0
 * to 2 cast straight to MirrorMode. Its run button validates both inputs and calls writeMirrorFile
 * while a wait dialog is shown. It then shows the failure's message or opens the written file.
 */
#include "plugins/mirrorcard/ui/form_mirror_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <filesystem>

#include "plugins/common/dialog_wait.h"
#include "plugins/mirrorcard/core/mirror_card.h"
#include "plugins/mirrorcard/ui/mirrorcard_texts.h"
#include "pluginsupport/abi/vrm_plugin_abi.h"
#include "pluginsupport/client/sdk_calls.h"
#include "pluginsupport/client/window_parts.h"

namespace mirrorcard {
Tform_mirror_card::Tform_mirror_card(QWidget* parent)
    : QDialog(parent), openWrittenFile([](const QString& path) { sdkcalls::ExecuteFile(path); }) {
    setObjectName(QStringLiteral("form_mirror_card"));
    plugin_window::setUpWindow(*this, texts::kCaption, QSize(573, 372));
    auto* layout = new QVBoxLayout(this);
    plugin_window::addHeader(*layout, texts::kCaption, texts::kHeader);
    const plugin_window::FileRow source = plugin_window::addFileRow(*layout, texts::kFileLabel);
    arq_jogo_txt = source.path;
    b01 = source.chooser;

    tipo_gerar = new QGroupBox(texts::kModesTitle, this);
    tipo_gerar->setObjectName(QStringLiteral("tipo_gerar"));
    auto* modesLayout = new QVBoxLayout(tipo_gerar);
    modes_ = new QButtonGroup(this);
    // Each button's id is its index, and kModes follows MirrorMode's order, so checkedId converts
    // directly to the chosen mode.
    for (int index = 0; index < 3; ++index) {
        auto* item = new QRadioButton(texts::kModes[index], tipo_gerar);
        item->setObjectName(QStringLiteral("tipo_gerar_%1").arg(index));
        modes_->addButton(item, index);
        modesLayout->addWidget(item);
    }
    layout->addWidget(tipo_gerar);

    auto* footer = new QHBoxLayout;
    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    auto* note = new QLabel(texts::kNote, this);
    note->setObjectName(QStringLiteral("lbl_atencao"));
    note->setWordWrap(true);
    bt_gerar = new QPushButton(texts::kRun, this);
    bt_gerar->setObjectName(QStringLiteral("bt_gerar"));
    bt_gerar->setAutoDefault(false);
    footer->addWidget(picture);
    footer->addWidget(note, 1);
    footer->addWidget(bt_gerar);
    layout->addLayout(footer);

    connect(b01, &QToolButton::clicked, this, &Tform_mirror_card::b01Click);
    connect(bt_gerar, &QPushButton::clicked, this, &Tform_mirror_card::bt_gerarClick);
}

void Tform_mirror_card::b01Click() {
    // Opens the dialog in the documents folder that holds exported bets; a cancelled dialog leaves
    // the path unchanged.
    const QString folder = sdkcalls::GetMyDocumentsVRM(sdkcalls::kExportedBetsFolder);
    if (const auto chosen = sdkcalls::DialogOpenFile(this, folder, texts::kFileType))
        arq_jogo_txt->setText(*chosen);
}

void Tform_mirror_card::bt_gerarClick() {
    // warn returns void, so `return warn(...)` shows the warning and ends the slot.
    if (arq_jogo_txt->text().isEmpty()) return warn(texts::kNoFileTitle, texts::kNoFileText);
    const int mode = modes_->checkedId();
    // No radio button is checked at start, so checkedId is -1 until the user picks one.
    if (mode < 0) return warn(texts::kNoModeTitle, texts::kNoModeText);

    // The write runs on this thread; the wait dialog is closed before any message appears.
    plugins::TDialogWait wait;
    wait.ShowWait(texts::kWait, this);
    const platform::Result<std::filesystem::path> written =
        writeMirrorFile(arq_jogo_txt->text().toStdString(), static_cast<MirrorMode>(mode));
    wait.CloseWait();
    if (!written) {
        sdkcalls::VRMTaskDlgSimple(this, QString(), QString::fromStdString(written.error().message),
                                   VRM_ICON_ERROR);
        return;
    }
    // Opens only when a file actually exists at the returned path.
    if (std::filesystem::exists(written.value()))
        openWrittenFile(QString::fromStdString(written.value().string()));
}

void Tform_mirror_card::warn(const QString& instruction, const QString& content) {
    sdkcalls::VRMTaskDlgSimple(this, instruction, content, VRM_ICON_WARNING);
}

}  // namespace mirrorcard

#include "moc_form_mirror_card.cpp"
