/*
 * Shows the menu records as Qt menus and turns a choice into an event or a call to the frame
 * menu's handler. The records hold the truth: a menu is rebuilt from its record as it opens, and
 * refresh_shown_menus brings titles and open menus up to date after a change. Choices travel by
 * menu and item number, so actions and items must stay in the same order.
 */
#include "kit/qt/menu_bar.h"

#include <QMenu>
#include <QMenuBar>

#include "kit/qt/desk.h"
#include "kit/qt/input.h"

namespace velloro {
namespace {

// Fills itself from its record each time it comes down.
class MenuView : public QMenu {
public:
    MenuView(MenuId id, QWidget* parent) : QMenu(parent), id_(id) {
        connect(this, &QMenu::aboutToShow, this, &MenuView::fill);
    }

    MenuId id() const { return id_; }

    void fill() {
        // clear() removes the actions but not the submenus' own widgets, which would pile up with
        // each opening.
        qDeleteAll(findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
        clear();
        // Hidden items and separators get an action too, so that action i stands for item i when
        // refresh runs.
        for (int number = 1; number <= CountMItems(id_); ++number) {
            const MenuId submenu = menu_record(id_).items[number - 1].submenu;
            QAction* action = submenu == MenuId{} ? addAction(QString()) : addMenu(new MenuView(submenu, this));
            connect(action, &QAction::triggered, this, [this, number] {
                read_modifier_keys();
                post_menu_choice({id_, number});
            });
        }
        refresh();
    }

    void refresh() {
        const MenuRecord& record = menu_record(id_);
        const QList<QAction*> shown = actions();
        // Items may have been added or cut since the menu was filled, so only the places that both
        // have are touched.
        for (int i = 0; i < std::min<int>(shown.size(), record.items.size()); ++i) {
            const MenuItem& item = record.items[i];
            const bool leads_nowhere = item.submenu != MenuId{} && !menu_record(item.submenu).enabled;
            shown[i]->setSeparator(item.kind == MenuItemKind::separator);
            shown[i]->setVisible(item.kind != MenuItemKind::hidden);
            // Qt shows what follows the tab in the shortcut column without registering a shortcut;
            // MenuKey finds the keys.
            shown[i]->setText(item.shown_key.isEmpty() ? item.label : item.label + '\t' + item.shown_key);
            shown[i]->setEnabled(record.enabled && item.enabled && !leads_nowhere);
            shown[i]->setCheckable(item.checked);
            shown[i]->setChecked(item.checked);
        }
    }

private:
    MenuId id_;
};

MenuId highlighted_menu{};

}  // namespace

bool is_highlighted_title(const QAction& title) {
    const auto* menu = static_cast<const MenuView*>(QMenu::menuInAction(&title));
    return menu && menu->id() == highlighted_menu && highlighted_menu != MenuId{};
}

void HiliteMenu(MenuId menu) {
    highlighted_menu = menu;
    desk().frame->menuBar()->update();
}

void post_menu_choice(MenuItemId item) {
    // The frame menu's handler acts at once, even under a dialog. Other choices wait as a mouse
    // press with the item attached, which MenuSelect reads.
    if (handled_by_frame_menu(item)) return;
    EventRecord event = make_event(EventKind::mouse_down);
    event.where = {-1, 0};
    event.menu_item = item;
    post_event(event);
}

void add_to_menu_bar(MenuId id) {
    QMenuBar& bar = *desk().frame->menuBar();
    auto* const menu = new MenuView(id, &bar);
    menu->setTitle(menu_record(id).title);
    // Connected after the menu's own fill, which therefore runs first.
    QObject::connect(menu, &QMenu::aboutToShow, [] { post_notice(make_event(EventKind::menu_opening)); });
    bar.addMenu(menu);
    refresh_shown_menus();
}

// Under a dialog only the frame's own menu can be chosen, as its choices are carried out at once.
void refresh_shown_menus() {
    const bool dialog = front_modal_window() != nullptr;
    for (QAction* title : desk().frame->menuBar()->actions()) {
        auto& menu = *static_cast<MenuView*>(QMenu::menuInAction(title));
        title->setEnabled(menu_record(menu.id()).enabled && (!dialog || is_frame_menu(menu.id())));
        if (menu.isVisible()) menu.refresh();
    }
}

}  // namespace velloro
