package klondike.test;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import javax.imageio.ImageIO;

/**
 * Compares the phone's read-back with the desktop script mode's shot of the same touches, pixel
 * by pixel outside the labels' boxes (the app's fonts set the labels, with other glyphs): the
 * share of pixels whose largest channel difference is above the tolerance must stay within the
 * bound the GPU and software renderers are held to. Writes a picture of the differences (a dimmed
 * copy, differing pixels red, the boxes left out blue) and prints the figures.
 *
 * Usage: CompareShots PHONE.png DESKTOP.png DIFF.png "x0,y0,x1,y1 ..."; exit 1 when beyond.
 */
public final class CompareShots {
    static final int TOLERANCE = 3;
    static final double MAX_SHARE_BEYOND = 0.001;

    private CompareShots() {}

    public static void main(String[] args) throws IOException {
        BufferedImage phone = ImageIO.read(new File(args[0]));
        BufferedImage desktop = ImageIO.read(new File(args[1]));
        if (phone.getWidth() != desktop.getWidth() || phone.getHeight() != desktop.getHeight()) {
            System.out.println("sizes differ");
            System.exit(1);
        }
        int w = phone.getWidth(), h = phone.getHeight();
        boolean[] masked = new boolean[w * h];
        for (String box : args.length > 3 ? args[3].trim().split("\\s+") : new String[0]) {
            if (box.isEmpty()) {
                continue;
            }
            String[] c = box.split(",");
            int x0 = Math.max(0, Integer.parseInt(c[0])), y0 = Math.max(0, Integer.parseInt(c[1]));
            int x1 = Math.min(w, Integer.parseInt(c[2])), y1 = Math.min(h, Integer.parseInt(c[3]));
            for (int y = y0; y < y1; y++) {
                for (int x = x0; x < x1; x++) {
                    masked[y * w + x] = true;
                }
            }
        }
        BufferedImage diff = new BufferedImage(w, h, BufferedImage.TYPE_INT_RGB);
        long compared = 0, beyond = 0;
        int largest = 0;
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) {
                int p = phone.getRGB(x, y), q = desktop.getRGB(x, y);
                int grey = (((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff)) / 9;
                int out = grey << 16 | grey << 8 | grey;
                if (masked[y * w + x]) {
                    out = 0x000060 | out;
                } else {
                    int d = 0;
                    for (int shift = 0; shift <= 16; shift += 8) {
                        d = Math.max(d, Math.abs(((p >> shift) & 0xff) - ((q >> shift) & 0xff)));
                    }
                    compared++;
                    largest = Math.max(largest, d);
                    if (d > TOLERANCE) {
                        beyond++;
                        out = Math.min(255, 128 + d) << 16;
                    }
                }
                diff.setRGB(x, y, out);
            }
        }
        ImageIO.write(diff, "png", new File(args[2]));
        double share = compared > 0 ? (double) beyond / compared : 1;
        System.out.printf("%s: %d pixels compared, %d beyond %d (%.5f%%), largest %d%n",
                new File(args[0]).getName(), compared, beyond, TOLERANCE, share * 100, largest);
        System.exit(share <= MAX_SHARE_BEYOND ? 0 : 1);
    }
}
