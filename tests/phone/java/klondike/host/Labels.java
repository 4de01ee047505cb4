package klondike.host;

import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.image.BufferedImage;

/**
 * The tests' stand-in for the app's label drawing (Android's Canvas and Paint there): texts set
 * with java.awt in headless mode, in the fonts the desktop uses. Lines are centred.
 */
public final class Labels {
    private Labels() {}

    private static Font font(String family, int pixelSize, String text) {
        Font latin = new Font("DejaVu Sans", Font.PLAIN, pixelSize);
        if (latin.canDisplayUpTo(text) == -1) {
            return latin;
        }
        return new Font("VL PGothic", Font.PLAIN, pixelSize);
    }

    private static FontMetrics metrics(Font font) {
        Graphics2D g = new BufferedImage(1, 1, BufferedImage.TYPE_INT_ARGB).createGraphics();
        g.setFont(font);
        FontMetrics m = g.getFontMetrics();
        g.dispose();
        return m;
    }

    private static int widest(FontMetrics m, String[] lines) {
        int width = 0;
        for (String line : lines) {
            width = Math.max(width, m.stringWidth(line));
        }
        return width;
    }

    /** The width and height in pixels of text set at pixelSize. */
    public static float[] measure(String text, String family, int pixelSize) {
        Font font = font(family, pixelSize, text);
        FontMetrics m = metrics(font);
        String[] lines = text.split("\n", -1);
        int width = widest(m, lines);
        return new float[] {width, m.getHeight() * lines.length};
    }

    /** {width, height, then the ARGB pixels row by row}: white text, coverage in alpha. */
    public static int[] draw(String text, String family, int pixelSize) {
        Font font = font(family, pixelSize, text);
        FontMetrics m = metrics(font);
        String[] lines = text.split("\n", -1);
        int width = widest(m, lines);
        int height = m.getHeight() * lines.length;
        if (width <= 0 || height <= 0) {
            return new int[] {0, 0};
        }
        BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
        Graphics2D g = image.createGraphics();
        g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING,
                RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
        g.setFont(font);
        g.setColor(java.awt.Color.WHITE);
        for (int i = 0; i < lines.length; i++) {
            int x = (width - m.stringWidth(lines[i])) / 2;
            g.drawString(lines[i], x, i * m.getHeight() + m.getAscent());
        }
        g.dispose();
        int[] out = new int[2 + width * height];
        out[0] = width;
        out[1] = height;
        image.getRGB(0, 0, width, height, out, 2, width);
        return out;
    }
}
