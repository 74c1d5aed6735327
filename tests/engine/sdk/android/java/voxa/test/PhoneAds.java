package voxa.test;

import android.app.Activity;
import voxa.engine.AdNetworks;

// A stand-in of one ad SDK on the phone: records each call and answers from a
// thread of its own, as an SDK's callbacks do. Loads fill unless the test set
// "ads.fill" to "false"; a rewarded show sends displayed, the paid impression,
// the reward and hidden.
public final class PhoneAds implements AdNetworks.Network {
    private final String name;

    private PhoneAds(String name) {
        this.name = name;
    }

    // The three networks, as the host app registers them.
    public static void Install() {
        for (String n : new String[] {"Max", "Admob", "IronSource"}) {
            AdNetworks.Register(n, new PhoneAds(n));
        }
    }

    public static void Uninstall(String n) {
        AdNetworks.Register(n, null);
    }

    private void later(final String... events) {
        Thread t = new Thread(() -> {
            for (String e : events) {
                String[] f = e.split(",", -1);
                AdNetworks.Send(name, f[0], f[1], f[2], Integer.parseInt(f[3]), f[4], f[5], f[6]);
            }
        }, "ads-callback");
        t.start();
        try {
            t.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    @Override
    public void setOption(String key, String value) {
        Phone.record(name + ".setOption", key, value);
    }

    @Override
    public void initialize(Activity activity, String appKey) {
        Phone.record(name + ".initialize", activity, appKey);
        later("interstitial,initialized,,0,,,");
    }

    @Override
    public void load(Activity activity, String format, String unitId, int ad) {
        Phone.record(name + ".load", activity, format, unitId, ad);
        boolean fill = Boolean.parseBoolean(Phone.answer("ads.fill", "true"));
        later(format + "," + (fill ? "loaded" : "load_failed") + "," + unitId + "," + ad + ",,," + (fill ? "" : "no fill"));
    }

    @Override
    public boolean isReady(String format, String unitId) {
        Phone.record(name + ".isReady", format, unitId);
        return Boolean.parseBoolean(Phone.answer("ads.ready", "false"));
    }

    @Override
    public void show(Activity activity, String format, String unitId, int ad) {
        Phone.record(name + ".show", activity, format, unitId, ad);
        String id = unitId + "," + ad;
        later(format + ",displayed," + id + ",,,", format + ",revenue," + id + ",Phone|Net,0.0125,",
              format + ",reward," + id + ",,,", format + ",hidden," + id + ",,,");
    }

    @Override
    public void destroy(int ad) {
        Phone.record(name + ".destroy", ad);
    }

    @Override
    public void createBanner(Activity activity, String format, String unitId, int banner, int place) {
        Phone.record(name + ".createBanner", activity, format, unitId, banner, place);
    }

    @Override
    public void loadBanner(int banner) {
        Phone.record(name + ".loadBanner", banner);
        later("banner,loaded,," + banner + ",,,");
    }

    @Override
    public void showBanner(int banner) {
        Phone.record(name + ".showBanner", banner);
    }

    @Override
    public void hideBanner(int banner) {
        Phone.record(name + ".hideBanner", banner);
    }

    @Override
    public void moveBanner(int banner, int place) {
        Phone.record(name + ".moveBanner", banner, place);
    }

    @Override
    public void setBannerBackground(int banner, int rgba) {
        Phone.record(name + ".setBannerBackground", banner, rgba);
    }

    @Override
    public void destroyBanner(int banner) {
        Phone.record(name + ".destroyBanner", banner);
    }
}
