package klondike.host;

import android.content.Context;
import android.content.pm.PackageInfo;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;

/**
 * The asset pack, copied out of the APK's assets/pack into the app's files on the first start and
 * after an update: the module reads its pictures, sheets and sounds by path, and a stamp beside
 * the copy (the app's version) says whether it is current.
 */
final class AssetPack {
    private static final String PACK = "pack";

    private AssetPack() {}

    /** The folder of the unpacked pack. */
    static String unpack(Context context) {
        File target = new File(context.getFilesDir(), PACK);
        File stamp = new File(context.getFilesDir(), PACK + ".version");
        String version = version(context);
        try {
            if (stamp.exists() && version.equals(
                    new String(Files.readAllBytes(stamp.toPath()), StandardCharsets.UTF_8))) {
                return target.getPath();
            }
            delete(target);
            copy(context.getAssets(), PACK, target);
            try (OutputStream out = new FileOutputStream(stamp)) {
                out.write(version.getBytes(StandardCharsets.UTF_8));
            }
        } catch (IOException e) {
            throw new IllegalStateException("cannot unpack the asset pack", e);
        }
        return target.getPath();
    }

    private static String version(Context context) {
        try {
            PackageInfo info =
                    context.getPackageManager().getPackageInfo(context.getPackageName(), 0);
            return info.versionName + "/" + info.lastUpdateTime;
        } catch (PackageManager.NameNotFoundException e) {
            return "unknown";
        }
    }

    private static void copy(AssetManager assets, String path, File target) throws IOException {
        String[] children = assets.list(path);
        if (children != null && children.length > 0) {
            if (!target.mkdirs() && !target.isDirectory()) {
                throw new IOException("cannot make " + target);
            }
            for (String child : children) {
                copy(assets, path + "/" + child, new File(target, child));
            }
            return;
        }
        try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(target)) {
            byte[] buffer = new byte[64 * 1024];
            for (int n; (n = in.read(buffer)) > 0; ) {
                out.write(buffer, 0, n);
            }
        }
    }

    private static void delete(File file) {
        File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) {
                delete(child);
            }
        }
        file.delete();
    }
}
