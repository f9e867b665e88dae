#pragma once

#include "app/startup.h"
#include "forms/formmain.h"
#include "tests/forms/namedchild.h"

#include <QTest>

#include <memory>

// The main window of one test function, made as start-up makes it (its creation
// event raised) and destroyed when the test function ends.
template <class Form = kavelo::TFormMain>
class FormFixture {
public:
    // Constructed only: the controls as the layout leaves them, before the
    // creation handler has given the font its start values. Not yet shown.
    Form *construct()
    {
        form = std::make_unique<Form>();
        return form.get();
    }

    // Made as start-up makes it, not yet shown.
    Form *create()
    {
        Form *created = nullptr;
        kavelo::createForm(created);
        form.reset(created);
        return created;
    }

    // Shown and active, so that keys reach its controls; false if it never got so.
    [[nodiscard]] bool show() const
    {
        form->show();
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    }

    // Made, shown and active.
    [[nodiscard]] bool open()
    {
        create();
        return show();
    }

    void destroy() { form.reset(); }

    Form *get() const { return form.get(); }
    Form *operator->() const { return form.get(); }

    template <class T = QWidget>
    T *child(const QString &name) const
    {
        return namedChild<T>(form.get(), name);
    }

private:
    std::unique_ptr<Form> form;
};
