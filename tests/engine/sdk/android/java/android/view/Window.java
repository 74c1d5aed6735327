package android.view;

import voxa.test.Phone;

public class Window {
    private WindowManager.LayoutParams attributes = new WindowManager.LayoutParams();

    public WindowManager.LayoutParams getAttributes() {
        WindowManager.LayoutParams copy = new WindowManager.LayoutParams();
        copy.screenBrightness = attributes.screenBrightness;
        return copy;
    }

    public void setAttributes(WindowManager.LayoutParams a) {
        attributes = a;
        Phone.record("android.view.Window.setAttributes", "screenBrightness=" + a.screenBrightness,
                "thread=" + Thread.currentThread().getName());
    }
}
